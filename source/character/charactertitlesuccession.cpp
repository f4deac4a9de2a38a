// Characters: the succession of a ruler's titles: the order of the phases of one run, with realm updates
// held back while the titles change hands.
#include <algorithm>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "source/character/character.h"
#include "source/character/titlesuccessionrun.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"

namespace {

// Holds the world's realm updates back for a batch of holder changes and restores the switch on every
// way out.
class CSuccessionRealmUpdatePause
{
public:
    CSuccessionRealmUpdatePause() : m_State(CCurrentGameState::AccessInstance())
    {
        if (m_State != nullptr) {
            m_Saved = m_State->AreRealmUpdatesEnabled();
            m_State->SetRealmUpdatesEnabled(false);
        }
    }
    CSuccessionRealmUpdatePause(const CSuccessionRealmUpdatePause&) = delete;
    CSuccessionRealmUpdatePause& operator=(const CSuccessionRealmUpdatePause&) = delete;
    ~CSuccessionRealmUpdatePause()
    {
        if (m_State != nullptr)
            m_State->SetRealmUpdatesEnabled(m_Saved);
    }

private:
    CCurrentGameState* m_State;
    bool m_Saved = true;
};

}  // namespace

CCharacter& CCharacter::PassOnTitles(CCharacter& heir, bool stillAlive, CPersistentId* primaryHeirId,
                                     std::vector<CCharacter*>* receivers, bool replace)
{
    CTitleSuccessionRun run(*this, heir, stillAlive, replace);
    run.Prologue();
    // A predecessor without titles changes no holder; what follows acts only on what exists.
    if (IsRuler()) {
        CSuccessionRealmUpdatePause pause;
        run.HandOverTitles();
        run.SettleElectedLeader();
        run.SettleTitlesWithoutHeir();
    }
    run.RefreshReceiverLieges();
    run.ContinuePlayer();
    run.ThankNominator();
    run.FinishReceivers();
    run.GrantClaims();
    InheritTributaryBonds(*this, heir, run.GetOldTopLiege(), run.GetPrimaryHeir(), replace);
    run.PassPressedClaimsToChildren();
    run.CollectTopLieges();
    run.Epilogue();
    run.RefreshRealms();
    run.PassOwnClaims();
    if (primaryHeirId != nullptr)
        *primaryHeirId = run.GetPrimaryHeir().GetPersistentId();
    if (receivers != nullptr)
        *receivers = run.GetReceivers();
    return run.GetPlayerHeir();
}

void CCharacter::KeepOwnTitle(CLandedTitle& title)
{
    if (std::find(m_OwnTitles.begin(), m_OwnTitles.end(), &title) != m_OwnTitles.end())
        return;
    if (IsCampaignRunning()) {
        m_OwnTitles.push_back(&title);
        return;
    }
    auto after = std::find_if(m_OwnTitles.begin(), m_OwnTitles.end(),
                              [&title](const CLandedTitle* held) { return held->GetTier() < title.GetTier(); });
    m_OwnTitles.insert(after, &title);
}

void CCharacter::DropOwnTitle(const CLandedTitle& title)
{
    auto found = std::find(m_OwnTitles.begin(), m_OwnTitles.end(), &title);
    if (found != m_OwnTitles.end())
        m_OwnTitles.erase(found);
}

void CCharacter::ReleaseRevoltVassals(CLandedTitle& revolt)
{
    const std::vector<CLandedTitle*> vassals = revolt.GetDeFactoVassals();
    for (CLandedTitle* vassal : vassals) {
        // One that left the revolt while earlier ones were moved is not looked at.
        const std::vector<CLandedTitle*>& now = revolt.GetDeFactoVassals();
        if (std::find(now.begin(), now.end(), vassal) == now.end())
            continue;
        CCharacter& holder = vassal->GetHolder();
        if (!holder.IsValid() || &holder == this || !holder.GetFightsFor().IsValid())
            continue;
        SetLiege(holder, &holder.GetFightsFor(), 0, true, false, GetNullTitle(), true, false);
    }
}
