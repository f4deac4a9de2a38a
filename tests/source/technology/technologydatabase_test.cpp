// Tests of the technology database: global indices over the three groups, the look-ups at their bounds,
// the level blocks in file order and the technologies with a special role.
#include <gtest/gtest.h>

#include <string>

#include "source/main/gamelogchannel.h"
#include "source/technology/technologydatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

class TechnologyDatabaseTest : public ::testing::Test
{
protected:
    void TearDown() override { Read(""); }

    static CTechnologyDatabase& Database() { return CTechnologyDatabase::Instance(); }
    static void Read(const std::string& text) { Database().Read(*TextParser(text)); }

    // A category of count technologies named prefix0, prefix1, ...
    static std::string Category(const std::string& key, const std::string& prefix, int32_t count)
    {
        std::string text = key + " = {\n";
        for (int32_t i = 0; i < count; ++i)
            text += "\t" + prefix + std::to_string(i) + " = { modifier = { levy_size = 0.1 } }\n";
        return text + "}\n";
    }
};

TEST_F(TechnologyDatabaseTest, GlobalIndicesCountOnAcrossTheThreeGroups)
{
    Read(Category("TECH_GROUP_MILITARY", "TECH_M", 8) + Category("TECH_GROUP_ECONOMY", "TECH_E", 8) +
         Category("TECH_GROUP_CULTURE", "TECH_C", 8));
    ASSERT_EQ(Database().CountTechnologies(), 24);
    ASSERT_EQ(Database().CountCategories(), 3);
    struct SCase
    {
        const char* key;
        int32_t index;
        ETechGroup group;
        int32_t category;
    };
    const SCase cases[] = {{"TECH_M0", 0, TECH_GROUP_MILITARY_INDEX, 0}, {"TECH_M7", 7, TECH_GROUP_MILITARY_INDEX, 0},
                           {"TECH_E0", 8, TECH_GROUP_ECONOMY_INDEX, 1},  {"TECH_E7", 15, TECH_GROUP_ECONOMY_INDEX, 1},
                           {"TECH_C0", 16, TECH_GROUP_CULTURE_INDEX, 2}, {"TECH_C7", 23, TECH_GROUP_CULTURE_INDEX, 2}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.key);
        EXPECT_EQ(Database().FindTechnology(test.key), test.index);
        const CTechnology* technology = Database().GetTechnology(test.index);
        ASSERT_NE(technology, nullptr);
        EXPECT_EQ(technology->GetKey(), test.key);
        EXPECT_EQ(technology->GetIndex(), test.index);
        EXPECT_EQ(technology->GetGroup(), test.group);
        EXPECT_EQ(Database().GetCategoryOfTechnology(test.index), test.category);
        EXPECT_EQ(Database().GetTechnologyName(test.index), test.key);
        EXPECT_EQ(technology->GetModifier().GetKey(), test.key);
        EXPECT_FALSE(technology->GetModifier().IsEmpty());
    }
}

TEST_F(TechnologyDatabaseTest, ACategoryOtherThanEconomyOrCultureIsMilitary)
{
    Read(Category("TECH_GROUP_ECONOMYY", "TECH_A", 1) + Category("tech_group_culture", "TECH_B", 1) +
         Category("TECH_GROUP_CULTURE", "TECH_C", 1));
    EXPECT_EQ(Database().GetCategory(0).GetGroup(), TECH_GROUP_MILITARY_INDEX);
    EXPECT_EQ(Database().GetCategory(1).GetGroup(), TECH_GROUP_MILITARY_INDEX);
    EXPECT_EQ(Database().GetCategory(2).GetGroup(), TECH_GROUP_CULTURE_INDEX);
    // A category index outside the list gives the first.
    EXPECT_EQ(&Database().GetCategory(3), &Database().GetCategory(0));
    EXPECT_EQ(&Database().GetCategory(-1), &Database().GetCategory(0));
}

TEST_F(TechnologyDatabaseTest, LookUpsOutsideTheTechnologiesGiveNone)
{
    Read(Category("TECH_GROUP_MILITARY", "TECH_RECRUIT", 2) + Category("TECH_GROUP_CULTURE", "TECH_LORE", 2));
    for (const int32_t index : {-1, Database().CountTechnologies()}) {
        EXPECT_EQ(Database().GetTechnology(index), nullptr) << index;
        EXPECT_EQ(Database().GetTechnologyName(index), "") << index;
        EXPECT_EQ(Database().GetCategoryOfTechnology(index), 0) << index;
    }
    EXPECT_EQ(Database().FindTechnology("TECH_RECRUIT1"), 1);
    EXPECT_EQ(Database().FindTechnology("TECH_RECRUIT"), -1) << "a prefix of a key";
    EXPECT_EQ(Database().FindTechnology("TECH_RECRUIT10"), -1);
    EXPECT_EQ(Database().FindTechnology("tech_recruit1"), -1);
}

TEST_F(TechnologyDatabaseTest, LevelBlocksFillTheSlotsInFileOrderWhateverTheirNumbers)
{
    CLogCapture log;
    Read("TECH_GROUP_ECONOMY = { TECH_MILLS = {\n"
         "  modifier = { local_tax_modifier = 0.2 }\n"
         "  1 = { add_building = ca_mill }\n"
         "  3 = { add_building = ca_granary add_decision = hold_fair other = yes }\n"
         "  2 = { add_decision = build_road }\n"
         "} }\n");
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Unexpected techlevel:3 expected: 2");
    EXPECT_EQ(errors[1], "Unexpected techlevel:2 expected: 3");
    const CTechnology& technology = *Database().GetTechnology(0);
    EXPECT_EQ(technology.GetBuildingUnlocks(1), (std::vector<CString>{"ca_mill"}));
    EXPECT_EQ(technology.GetBuildingUnlocks(2), (std::vector<CString>{"ca_granary"}));
    EXPECT_EQ(technology.GetDecisionUnlocks(2), (std::vector<CString>{"hold_fair"}));
    EXPECT_EQ(technology.GetDecisionUnlocks(3), (std::vector<CString>{"build_road"}));
    for (const int32_t level : {0, 9, -1})
        EXPECT_TRUE(technology.GetBuildingUnlocks(level).empty()) << level;
}

TEST_F(TechnologyDatabaseTest, ANinthLevelBlockIsRefusedWithALogLine)
{
    std::string levels;
    for (int32_t level = 1; level <= 9; ++level)
        levels += std::to_string(level) + " = { add_building = b" + std::to_string(level) + " }\n";
    CLogCapture log;
    Read("TECH_GROUP_MILITARY = { TECH_WALLS = { modifier = { fort_level = 1 }\n" + levels +
         "} TECH_NEXT = { modifier = { } } }\n");
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TECH_WALLS"), std::string::npos) << errors[0];
    const CTechnology& technology = *Database().GetTechnology(0);
    EXPECT_EQ(technology.GetBuildingUnlocks(8), (std::vector<CString>{"b8"}));
    EXPECT_EQ(Database().FindTechnology("TECH_NEXT"), 1) << "reading goes on after the refused block";
}

TEST_F(TechnologyDatabaseTest, TheSpecialTechnologiesAreFoundByKeyAndStayNoneWithoutIt)
{
    Read("TECH_GROUP_MILITARY = { TECH_DRILL = { } TECH_RECRUITMENT = { } }\n"
         "TECH_GROUP_ECONOMY = { TECH_TRADE_PRACTICES = { } }\n");
    EXPECT_EQ(g_TechRecruitment, 1);
    EXPECT_EQ(g_TechTradePractices, 2);
    Read("TECH_GROUP_MILITARY = { TECH_RECRUITMENT = { } }\n");
    EXPECT_EQ(g_TechRecruitment, 0);
    EXPECT_EQ(g_TechTradePractices, -1);
}

TEST_F(TechnologyDatabaseTest, AFirstStatementOtherThanTheModifierHasNoEffect)
{
    Read("TECH_GROUP_MILITARY = { TECH_DRILL = { 1 = { add_building = x } 1 = { add_building = y } } }\n");
    const CTechnology& technology = *Database().GetTechnology(0);
    EXPECT_TRUE(technology.GetModifier().IsEmpty());
    EXPECT_EQ(technology.GetBuildingUnlocks(1), (std::vector<CString>{"y"}));
}

}  // namespace
