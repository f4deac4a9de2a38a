// CTitleSuccessionRun: the working state of one succession of a ruler's titles and its phases, in the order
// CCharacter::PassOnTitles runs them.
#pragma once

#include <cstdint>
#include <vector>

class CCharacter;
class CGovernment;
class CLandedTitle;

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
    // The titles set aside: with the primary title, to the liege of a vice-royalty, or vacated; then
    // whatever the predecessor still holds.
    void SettleTitlesWithoutHeir();
    // First pass over the receivers: a temporary title beside real ones goes, the player heir is chosen,
    // the titles of the receivers and of their vassals find their lieges again.
    void RefreshReceiverLieges();
    // The human player of the predecessor continues as the player heir.
    void ContinuePlayer();
    // Second pass over the receivers: the succession message, the capital and the government.
    void FinishReceivers();
    // Claims created by the succession.
    void GrantClaims();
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
    // A barony or county without heir.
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
