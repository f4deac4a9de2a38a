// Tests of the database load order: its named tasks, that no task of a stretch writes what another load
// of the stretch touches, the files of the common folder a mod gives, the offmap records, and the
// optional files that are skipped without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "source/achievements/achievementmanager.h"
#include "source/directorysettings/directorysettings.h"
#include "source/messagehandler/messagehandler.h"
#include "source/offmap_history/offmappolicydatabase.h"
#include "source/offmap_history/offmapstatusdatabase.h"
#include "source/vl_application/databaseloadorder.h"
#include "tests/source/vl_application/applicationfixture.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {
std::vector<SLoadStep> WholeOrder(CGameApplication& application)
{
    SLoadOrder order = MakeLoadOrder(application);
    std::vector<SLoadStep> steps = std::move(order.sounds);
    steps.insert(steps.end(), order.databases.begin(), order.databases.end());
    steps.insert(steps.end(), order.afterDatabases.begin(), order.afterDatabases.end());
    return steps;
}

class LoadOrderTest : public CApplicationTest
{
protected:
    void SetUp() override
    {
        CApplicationTest::SetUp();
        m_Content.WriteFile("localisation/texts.csv", "K;text;\n");
        MountContent(false);
    }
};

TEST_F(LoadOrderTest, TheNamedTasksAreHandedOutInTheirOrder)
{
    std::vector<std::string> tasks;
    for (const SLoadStep& step : WholeOrder(MakeApplication(1))) {
        if (step.kind == LOAD_STEP_QUEUE)
            tasks.push_back(step.name);
    }
    const std::vector<std::string> expected = {"LoadSoundsTask",
                                               "ReadOpinionModifiersTask",
                                               "LoadCultureDatabaseTask",
                                               "LoadCoatOfArmsTask",
                                               "InitMapTask",
                                               "LoadBuildingsTask",
                                               "LoadCBsTask",
                                               "LoadMinorDBsTask",
                                               "LoadTraitsTask",
                                               "CreateMapTask",
                                               "LoadDynastiesTask",
                                               "LoadHistoryDatabaseTask",
                                               "LoadCombatTacticsTask",
                                               "PrecalculateStraitsTask",
                                               "LoadAlternateStartTask",
                                               "LoadFlagTextures",
                                               "ValidateSpriteTexturesTask",
                                               "SettingUpTask",
                                               "InitMapTask"};
    EXPECT_EQ(tasks, expected);
}

TEST_F(LoadOrderTest, TheWaitsHold)
{
    // The landed titles no longer read the map while CreateMapTask may build it: their capitals are checked
    // in a step of their own after the next wait.
    const std::vector<SLoadStep> order = WholeOrder(MakeApplication(1));
    EXPECT_EQ(FindLoadOrderOverlaps(order), std::vector<CString>{});
    auto step = [&order](const char* name) {
        return std::find_if(order.begin(), order.end(), [name](const SLoadStep& entry) { return entry.name == name; });
    };
    const auto map = step("CreateMapTask");
    const auto titles = step("landed titles");
    const auto capitals = step("title capitals");
    ASSERT_TRUE(map != order.end() && titles != order.end() && capitals != order.end());
    EXPECT_LT(map, titles);
    EXPECT_LT(titles, capitals);
    EXPECT_TRUE(std::any_of(titles, capitals, [](const SLoadStep& entry) { return entry.kind == LOAD_STEP_WAIT; }));
}

TEST(LoadOrderCheck, OnlyLoadsOfOneStretchAfterTheTaskOverlap)
{
    const auto step = [](ELoadStepKind kind, const char* name, std::vector<CString> writes,
                         std::vector<CString> reads) {
        return SLoadStep{kind, name, std::move(writes), std::move(reads)};
    };
    const std::vector<SLoadStep> steps = {
        step(LOAD_STEP_MAIN, "before", {"a"}, {}),        step(LOAD_STEP_QUEUE, "TaskA", {"a"}, {"b"}),
        step(LOAD_STEP_QUEUE, "TaskB", {"c"}, {"a"}),     step(LOAD_STEP_MAIN, "writer of b", {"b"}, {}),
        step(LOAD_STEP_SCREEN, "screen", {}, {}),         step(LOAD_STEP_WAIT, "wait", {}, {}),
        step(LOAD_STEP_MAIN, "after", {"a", "b"}, {"c"}),
    };
    EXPECT_EQ(FindLoadOrderOverlaps(steps), (std::vector<CString>{"TaskB / TaskA: a", "writer of b / TaskA: b"}));
}

class CommonFilesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CDirectorySettings::Create();
    }

    SCommonFiles SelectWithMod(const char* modFile)
    {
        m_Content.WriteFile("mod/north.mod", modFile);
        EXPECT_TRUE(CDirectorySettings::Instance()->LoadMod("north"));
        return SelectCommonFiles();
    }
};

TEST_F(CommonFilesTest, WithoutAModTheBaseFilesAreRead)
{
    const SCommonFiles files = SelectCommonFiles();
    EXPECT_EQ(files.staticModifiers, "common/static_modifiers.txt");
    EXPECT_EQ(files.hints, "common/hints.txt");
}

TEST_F(CommonFilesTest, AModThatReplacesCommonGivesBothFiles)
{
    const SCommonFiles files = SelectWithMod("replace = common\n");
    EXPECT_EQ(files.staticModifiers, "mod/north/common/static_modifiers.txt");
    EXPECT_EQ(files.hints, "mod/north/common/hints.txt");
}

TEST_F(CommonFilesTest, AModThatAddsFilesGivesTheStaticModifiersOnlyWhenItHasThem)
{
    SelectWithMod("extend = common\n");
    CLogCapture capture;
    SCommonFiles files = SelectCommonFiles();
    EXPECT_EQ(files.staticModifiers, "common/static_modifiers.txt") << "the mod's is missing, silently";
    EXPECT_TRUE(capture.Lines().empty());
    m_Content.WriteFile("mod/north/common/static_modifiers.txt", "base_values = { }\n");
    files = SelectCommonFiles();
    EXPECT_EQ(files.staticModifiers, "mod/north/common/static_modifiers.txt");
    EXPECT_EQ(files.hints, "common/hints.txt") << "the hints are not looked up in the mod";
}

class OffmapRecordsTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CDirectorySettings::Create();
    }
};

TEST_F(OffmapRecordsTest, TwoFilesDefiningOneNameGiveTwoRecordsInTheListAndTheTable)
{
    m_Content.WriteFile("common/offmap_powers/policies/a.txt", "open_borders = { }\nclosed_gates = { }\n");
    m_Content.WriteFile("common/offmap_powers/policies/b.txt", "open_borders = { tolerance = 1 }\nbroken = 3\n");
    m_Content.WriteFile("common/offmap_powers/statuses/a.txt", "at_peace = { }\n");
    CLogCapture capture;
    LoadOffmapPolicies();
    LoadOffmapStatuses();
    const COffmapPolicyDatabase& policies = *GetOffmapPolicyDatabase();
    ASSERT_EQ(policies.GetRecords().size(), 3u);
    EXPECT_EQ(policies.GetTableCount(), 3);
    EXPECT_EQ(policies.GetRecords()[0]->GetKey(), "open_borders");
    EXPECT_EQ(policies.GetRecords()[2]->GetKey(), "open_borders");
    EXPECT_EQ(policies.Find("open_borders"), policies.GetRecords()[2].get()) << "the later one is met first";
    for (const auto& record : policies.GetRecords())
        EXPECT_EQ(record->GetTrailingValue(), 1);
    EXPECT_EQ(GetOffmapStatusDatabase()->GetRecords().size(), 1u);
    ASSERT_EQ(capture.Lines().size(), 1u) << "the entry that is no block";
    // Loading again starts from nothing.
    LoadOffmapPolicies();
    EXPECT_EQ(GetOffmapPolicyDatabase()->GetRecords().size(), 3u);
}

class OptionalFilesTest : public CApplicationTest
{
protected:
    void SetUp() override
    {
        CApplicationTest::SetUp();
        m_Content.WriteFile("localisation/texts.csv", "K;text;\n");
        MountContent(false);
    }
};

TEST_F(OptionalFilesTest, MissingOptionalFilesAreSkippedWithoutAMessage)
{
    const SLoadOrder order = MakeLoadOrder(MakeApplication(1));
    CLogCapture capture;
    for (const SLoadStep& step : order.afterDatabases) {
        if (step.name == "achievements")
            step.run();
    }
    CMessageHandler handler;
    handler.LoadMessageTypes();
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(CAchievementManager::Instance().GetDefinitions().empty());
}
}  // namespace
