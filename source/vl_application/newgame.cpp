// CGameApplication: the per-frame game update, the session's replacement and the new-game rebuild.
#include <memory>
#include <vector>

#include "korvathlib/animatedvalue.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/buttonmenu.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "qvn_core/exception.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"
#include "source/orvelidler/orvelidler.h"
#include "source/startuptasks.h"
#include "source/vl_application/gameapplication.h"

void CGameApplication::UpdateGame()
{
    if (m_Session != nullptr) {
        // The commands draw from the synchronised generator whoever holds its lock around this call.
        CSyncRandomLock unlocked(false);
        m_Session->Update();
    }
    float frameSeconds = 0.0f;
    if (const CCurrentGameState* state = CCurrentGameState::AccessInstance(); state != nullptr)
        frameSeconds = state->GetInterface() != nullptr ? state->GetInterface()->GetFrameTime() : 0.0f;
    CButtonMenu::Instance().AdvanceFade(frameSeconds);
    AdvanceAnimatedValues(frameSeconds);
    // From here on no loading task can be queued: one would run at once on the caller's thread.
    if (GetVersionChecksumDone().load(std::memory_order_acquire) && GetLoadingTaskPool() != nullptr)
        DeleteLoadingTaskPool();
}

void CGameApplication::BuildNewWorld(COrvelIdler* view)
{
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    state.ResetWorld();
    state.SetUpWorld();
    state.SetInterface(view);
    CHistory& history = CHistory::AccessInstance();
    history.Clear();
    history.LoadHistory();
    SettingUpTask().Run();
}

void CGameApplication::SetSession(std::unique_ptr<CSession> session)
{
    m_Session = std::move(session);
}

bool CGameApplication::StartNewGame(bool dropPlayers)
{
    CCurrentGameState* old = CCurrentGameState::AccessInstance();
    COrvelIdler* view = old != nullptr ? old->GetInterface() : nullptr;
    // The players are copied before anything of the old world goes, so each keeps the identity of the
    // character it plays and finds that character again in the new world.
    std::vector<std::unique_ptr<CHumanPlayer>> players;
    if (old != nullptr && !dropPlayers) {
        for (const std::unique_ptr<CHumanPlayer>& player : old->GetHumanPlayers())
            players.push_back(std::make_unique<CHumanPlayer>(*player));
    }
    CRandomLog::Instance().Reset();
    try {
        BuildNewWorld(view);
    } catch (const CException& exception) {
        LOG_LINE(LOG_ERROR) << "The new world could not be built: " << exception.GetDescription() << std::endl;
        CCurrentGameState::Destroy();
        CHistory::AccessInstance().Clear();
        return false;
    } catch (const std::exception& exception) {
        LOG_LINE(LOG_ERROR) << "The new world could not be built: " << exception.what() << std::endl;
        CCurrentGameState::Destroy();
        CHistory::AccessInstance().Clear();
        return false;
    }
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    for (const std::unique_ptr<CHumanPlayer>& player : players)
        state.AddHumanPlayer(*player);
    return true;
}
