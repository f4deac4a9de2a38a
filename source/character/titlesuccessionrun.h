// CTitleSuccessionRun: the working state of one succession of a ruler's titles and its phases, in the order
// CCharacter::PassOnTitles runs them.
#pragma once

#include <cstdint>
#include <vector>

class CCharacter;
class CGovernment;
class CLandedTitle;

// A stable sort of titles, highest precedence first: the rank of each title, and 250 more for a title of
// county tier or higher with de jure vassals on whose de jure chain the lower holding lies.
void SortTitlesByPrecedence(std::vector<CLandedTitle*>& titles, const CLandedTitle& holding);

class CTitleSuccessionRun
{
public:
    // The designated heir is the null character when every title follows its own line.
    CTitleSuccessionRun(CCharacter& predecessor, CCharacter& designatedHeir, bool stillAlive, bool replace);
    CTitleSuccessionRun(const CTitleSuccessionRun&) = delete;
    CTitleSuccessionRun& operator=(const CTitleSuccessionRun&) = delete;

    // The values read once at the start, the snapshots of titles and vassals, the inheritance mark and the
    // player taken out of the control bookkeeping.
    void Prologue();
    // Every title of the snapshot goes to the heir of its line; titles without one are set aside or
    // vacated.
    void HandOverTitles();
    // An elected captain, grand master or religious head takes the title's culture; a new grand master
    // gives up its claims.
    void SettleElectedLeader();
    // The titles set aside: a family palace or nomad clan title falls, the others go with the primary
    // title, to the liege of a vice-royalty, to a new leader of a landless band, or are vacated; then
    // whatever the predecessor still holds, and the old holdings are put in order.
    void SettleTitlesWithoutHeir();
    // First pass over the receivers: a temporary title beside real ones goes, the player heir is chosen,
    // the titles of the receivers and of their vassals find their lieges again.
    void RefreshReceiverLieges();
    // The human player of the predecessor continues as the player heir (before the campaign runs, as the
    // primary heir when no receiver qualifies).
    void ContinuePlayer();
    // The primary heir leaves the predecessor's prison and is grateful to whoever nominated it.
    void ThankNominator();
    // Second pass over the receivers: the succession message, the capital and the government.
    void FinishReceivers();
    // Claims created by the succession: the rest of the line, the player heir, the children on the
    // highest titles, elective-gavelkind heirs on one another, a living predecessor on what it left.
    void GrantClaims();
    // The predecessor's living children inherit its pressed claims, unpressed.
    void PassPressedClaimsToChildren();
    // The predecessor's own claims: antipope claims to the primary heir, pressed ones weakly to the player
    // heir, the others lost with a message; vassals resent an heir of antipope claims.
    void PassOwnClaims();
    // The top lieges of the receivers join the realms to refresh when the predecessor was independent.
    void CollectTopLieges();
    // The receivers' lieges, then the former vassals: each finds its liege again, and one left
    // independent below the primary title's tier goes under the receiver whose realm it belongs to.
    void RefreshRealms();
    // Clears the inheritance mark.
    void Epilogue();

    CCharacter& GetPrimaryHeir() const { return *m_PrimaryHeir; }
    CCharacter& GetPlayerHeir() const { return *m_PlayerHeir; }
    CCharacter& GetOldTopLiege() const { return *m_OldTopLiege; }
    const std::vector<CCharacter*>& GetReceivers() const { return m_Receivers; }

private:
    // One title of the snapshot: the heir chosen and the handover.
    void HandOverTitle(CLandedTitle& title);
    // The character becomes the primary heir when there is none yet.
    void TakePrimaryHeir(CCharacter& heir, int32_t kind);
    // A barony or county without heir: to the revolt's side, else to a holder made for it.
    void GiveToNewHolder(CLandedTitle& title, int32_t kind);
    // A landless title without heir: to a leader made for it.
    void GiveToNewLeader(CLandedTitle& title, int32_t kind);
    // The receiver becomes the player heir when it qualifies.
    void ConsiderPlayerHeir(CCharacter& receiver);
    void VacateTitle(CLandedTitle& title);
    void AddReceiver(CCharacter& receiver);
    void AddAffectedTopLiege(CCharacter& liege);
    bool IsInSnapshot(const CLandedTitle& title) const;

    CCharacter& m_Predecessor;
    CCharacter& m_DesignatedHeir;
    const bool m_StillAlive;
    const bool m_Replace;

    std::vector<CLandedTitle*> m_TitleSnapshot;
    std::vector<CCharacter*> m_VassalSnapshot;
    std::vector<CCharacter*> m_AffectedTopLieges;
    std::vector<CLandedTitle*> m_RealmTitles;
    std::vector<CLandedTitle*> m_DeferredTitles;
    std::vector<CCharacter*> m_Receivers;
    CCharacter* m_PrimaryHeir;
    CCharacter* m_PlayerHeir;
    CCharacter* m_OldTopLiege;
    CLandedTitle* m_PrimaryTitle;
    CLandedTitle* m_FirstHolding;
    const CGovernment* m_PredecessorGovernment;
    int32_t m_PrimaryHeirTierBefore = 0;
    int32_t m_HighestTier = 0;
    int32_t m_PrimaryLaw = 0;
    int32_t m_PrimaryGenderLaw = 0;
    bool m_WasPlayer = false;
};
