// Test support: a fixture over the sample world's folders and texts, with an empty world state, map,
// title database and history before each test and none left after it.
#pragma once

#include <memory>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "source/decision/decisiondatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/sampleworld.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

class CSampleWorldTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        m_Texts = std::make_unique<CInstalledTextDatabase>(std::string(JoinedLocalisationTables()));
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
        CCurrentGameState::Create().Init();
        ResetSettlementTable();
        CMap::Destroy();
        CTitleDatabase::Destroy();
        CHistory::Destroy();
    }
    void TearDown() override
    {
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
        // A test that loaded the governments leaves none behind for the next one.
        CDecisionDatabase::Instance().ClearGovernments();
        m_Texts.reset();
        CVirtualFileSystemTest::TearDown();
    }

    std::unique_ptr<CInstalledTextDatabase> m_Texts;
};
