// Test support: a fixture that runs the sample world as a game does. Each test gets the sample folders
// and texts, a user folder, the game commands registered and the start date; BuildWorld replays the
// history to that date and sets the world running behind a view, with the generator locked as it is
// outside command execution. Nothing of the world is left after the test.
#pragma once

#include <memory>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "source/decision/decisiondatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/sampleworld.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

class CRunningSampleWorldTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        m_Texts = std::make_unique<CInstalledTextDatabase>(std::string(JoinedLocalisationTables()));
        m_Level = GetRandomLogLevel();
        ClearCommandPrototypes();
        RegisterCommandPrototypes();
        m_Start.Parse("1000.1.1");
    }
    void TearDown() override
    {
        DestroyWorld();
        // A test that loaded the governments leaves none behind for the next one.
        CDecisionDatabase::Instance().ClearGovernments();
        ClearCommandPrototypes();
        SetRandomLogLevel(m_Level);
        SetSyncRandomDisabled(0);
        m_Texts.reset();
        CVirtualFileSystemTest::TearDown();
    }

    static void DestroyWorld()
    {
        // The view the world ran behind lived in the test body and is gone by now.
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance(); state != nullptr)
            state->SetInterface(nullptr);
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
    }

    // The sample world replayed to the start date and running behind `view`.
    CCurrentGameState& BuildWorld(COrvelIdler& view)
    {
        PrepareWorld(view);
        return StartWorld();
    }

    // The two halves of BuildWorld, for a test that sets the world up further before it runs: the
    // history replayed behind `view`, then the world set running.
    CCurrentGameState& PrepareWorld(COrvelIdler& view)
    {
        DestroyWorld();
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
        CCurrentGameState& state = CCurrentGameState::Create();
        state.Init();
        ResetSettlementTable();
        ReplaySampleWorld(state, m_Start);
        state.SetInterface(&view);
        return state;
    }
    static CCurrentGameState& StartWorld()
    {
        State().SetGameRunning(true);
        SetSyncRandomSeed(1);
        SetSyncRandomDisabled(1);
        return State();
    }

    static CCurrentGameState& State() { return *CCurrentGameState::AccessInstance(); }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;
    CDate m_Start;
    int32_t m_Level = 0;
};
