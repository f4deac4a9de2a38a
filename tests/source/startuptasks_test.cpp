// Tests of the named start-up tasks: the world's set-up for the start date, run once and again, and the
// content checksum with the achievement prerequisites.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/version.h"
#include "source/achievements/achievementmanager.h"
#include "source/defines/definesfile.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "source/map/map.h"
#include "source/startuptasks.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
class StartUpTasksTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        m_Content.WriteFile("common/game_rules/rules.txt",
                            "diplo_range = { name = R option = { name = on } option = { name = off } }\n");
        MountAll();
        CDirectorySettings::Create();
        CGameRuleDatabase::Instance().Load();
        CGameSettings::SetInstance(new CGameSettings);
        CDefinesFile::SetInstance(new CDefinesFile);
        CCurrentGameState::Create().Init();
        CTitleDatabase::Destroy();
        CMap::Destroy();
        CHistory::Destroy();
    }
    void TearDown() override
    {
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CMap::Destroy();
        CHistory::Destroy();
        CGameSettings::SetInstance(nullptr);
        CDefinesFile::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }

    static int32_t Rule() { return int32_t(GetOrAddTokenId("diplo_range")); }
    static int32_t Off() { return int32_t(GetOrAddTokenId("off")); }
};

TEST_F(StartUpTasksTest, WithoutAStartDateTheWorldStartsOnTheFirstOfJanuaryOfYearOne)
{
    CLogCapture capture;
    SettingUpTask().Run();
    EXPECT_EQ(CCurrentGameState::AccessInstance()->GetCurrentDate(), Date_1_1_1);
    EXPECT_EQ(capture.Texts(LOG_GAME), (std::vector<std::string>{"Executing History from -1.1.1 to  2.1.1",
                                                                 "Executing History from 2.1.1 to  1.1.1"}));
    EXPECT_TRUE(CCurrentGameState::AccessInstance()->IsWorldSetUp());
}

TEST_F(StartUpTasksTest, ASecondRunSetsTheDateAndRunsHistoryAndTitlesButSetsUpNothingAgain)
{
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& kingdom = titles.CreateLandedTitle("k_varrow", TITLE_TIER_KINGDOM, false, nullptr);
    CLandedTitle& duchy = titles.CreateLandedTitle("d_north", TITLE_TIER_DUCHY, false, nullptr);
    duchy.SetDeJureLiege(&kingdom, true);
    titles.CreateLandedTitle("c_one", TITLE_TIER_COUNTY, false, nullptr).SetDeJureLiege(&duchy, true);
    CMap::Instance();
    SettingUpTask().Run();
    EXPECT_EQ(kingdom.GetDeJureCountyCount(), 1);
    EXPECT_TRUE(CMap::AccessInstance()->AreMapObjectsLinked());

    // What a second set-up would undo: the world's rules reset, the settings' rules replaced by the
    // stored choices.
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    state.GetGameRules().SetOption(Rule(), Off());
    CGameSettings::Instance()->GetGameRules().SetOption(Rule(), Off());
    titles.CreateLandedTitle("c_two", TITLE_TIER_COUNTY, false, nullptr).SetDeJureLiege(&duchy, true);
    CDefinesFile::Instance()->m_StartDate.Parse("1000.1.1");
    CLogCapture capture;
    SettingUpTask().Run();

    EXPECT_EQ(state.GetCurrentDate().ToString(), "1000.1.1");
    EXPECT_EQ(kingdom.GetDeJureCountyCount(), 2);
    EXPECT_EQ(duchy.GetDeJureCountyCount(), 2);
    EXPECT_EQ(capture.Texts(LOG_GAME), (std::vector<std::string>{"Executing History from -1.1.1 to  2.1.1",
                                                                 "Executing History from 2.1.1 to  1000.1.1"}));
    EXPECT_EQ(state.GetGameRules().GetOption(Rule()), Off()) << "the world was not set up again";
    EXPECT_EQ(CGameSettings::Instance()->GetGameRules().GetOption(Rule()), Off())
        << "the settings' rules were not put into effect again";
}

TEST_F(StartUpTasksTest, WithoutAPlatformClientTheChecksumTaskFindsNoStatisticsAndComparesTheContent)
{
    m_Content.WriteFile("common/a.txt", "x = 1\n");
    CVersion probe("probe", 0);
    ComputeContentChecksum(probe);
    const int32_t shipped = probe.GetDataChecksum();
    ASSERT_NE(shipped, 0);

    for (const auto& [expected, noMods] : {std::pair{shipped, true}, {shipped + 1, false}}) {
        CAchievementManager::Instance().SetNoMods(true);
        CVersion version("content", 0);
        std::atomic<bool> done = false;
        ThreadCountOption = 2;
        CreateLoadingTaskPool();
        const auto start = std::chrono::steady_clock::now();
        GetLoadingTaskPool()->AddTask(new ChecksumTask(&version, &done, expected));
        GetLoadingTaskPool()->WaitForAll();
        // The wait for the statistics answers at once on a loading thread: there is no client whose
        // callbacks it could run.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(done.load());
        EXPECT_FALSE(CAchievementManager::Instance().IsStatsReady());
        EXPECT_EQ(CAchievementManager::Instance().IsNoMods(), noMods);
        EXPECT_EQ(version.GetDataChecksum(), shipped);
        DeleteLoadingTaskPool();
    }
    ThreadCountOption = -1;
}

TEST_F(StartUpTasksTest, TheContentChecksumCountsTheListedFoldersAndExtensions)
{
    const auto checksum = [] {
        CVersion version("content", 0);
        ComputeContentChecksum(version);
        return version.GetDataChecksum();
    };
    m_Content.WriteFile("common/a.txt", "x = 1\n");
    const int32_t before = checksum();
    m_Content.WriteFile("map/deep/b.txt", "ignored below the map folder\n");
    m_Content.WriteFile("interface/c.gui", "not counted\n");
    m_Content.WriteFile("common/d.dds", "not counted\n");
    EXPECT_EQ(checksum(), before);
    for (const char* path : {"common/deep/e.lua", "events/f.txt", "history/titles/g.txt", "map/h.csv"}) {
        const int32_t earlier = checksum();
        m_Content.WriteFile(path, "counted\n");
        EXPECT_NE(checksum(), earlier) << path;
    }
}
}  // namespace
