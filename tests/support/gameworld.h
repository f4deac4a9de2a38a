// Test support: a world state ready for play, with the command prototypes, a single-player session, an
// in-game view that records its notifications, one human player on the session's machine and the
// synchronised generator seeded and locked as the application keeps it outside command execution.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/orvelidler/orvelidler.h"

// Keeps the order in which the world told it that a day, a month and a year had passed.
class CRecordingView : public COrvelIdler
{
public:
    using COrvelIdler::COrvelIdler;

    void OnDailyRefresh() override { m_Events.push_back("day"); }
    void OnNewMonth() override { m_Events.push_back("month"); }
    void OnNewYear() override { m_Events.push_back("year"); }

    std::vector<std::string> m_Events;
};

class CTestGameWorld
{
public:
    explicit CTestGameWorld(int32_t seed = 1066)
    {
        ClearCommandPrototypes();
        RegisterCommandPrototypes();
        CCurrentGameState& state = CCurrentGameState::Create();
        state.Init();
        state.SetInterface(&m_View);
        state.AddHumanPlayer(CHumanPlayer("Player", int32_t(m_Session.GetMachineId())));
        state.SetGameRunning(true);
        SetSyncRandomSeed(seed);
        SetSyncRandomDisabled(1);
    }
    CTestGameWorld(const CTestGameWorld&) = delete;
    CTestGameWorld& operator=(const CTestGameWorld&) = delete;
    ~CTestGameWorld()
    {
        CCurrentGameState::Destroy();
        SetSyncRandomDisabled(0);
        ClearCommandPrototypes();
    }

    CCurrentGameState& State() { return *CCurrentGameState::AccessInstance(); }
    CHumanPlayer& Player() { return *State().GetHumanPlayers().front(); }

    // Posts a daily_tick as the host clock does and executes it in the next frame.
    void RunDay()
    {
        m_Session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
        m_Session.Update();
    }

    CSession m_Session{"InitialSession", "localhost"};
    CRecordingView m_View{&m_Session};
};
