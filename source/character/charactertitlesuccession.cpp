// Characters: the succession of a ruler's titles: the order of the phases of one run, with realm updates
// held back while the titles change hands.
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "source/character/character.h"
#include "source/character/titlesuccessionrun.h"
#include "source/gamestate/currentgamestate.h"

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
        run.SettleTitlesWithoutHeir();
    }
    run.RefreshReceiverLieges();
    run.ContinuePlayer();
    run.FinishReceivers();
    run.GrantClaims();
    InheritTributaryBonds(*this, heir, run.GetOldTopLiege(), run.GetPrimaryHeir(), replace);
    run.CollectTopLieges();
    run.Epilogue();
    run.RefreshRealms();
    if (primaryHeirId != nullptr)
        *primaryHeirId = run.GetPrimaryHeir().GetPersistentId();
    if (receivers != nullptr)
        *receivers = run.GetReceivers();
    return run.GetPlayerHeir();
}
