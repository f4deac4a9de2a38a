// Tests of the technology seeds: building the seed of a year, interpolating between two seeds, applying a
// group to the provinces of its titles, the check for duchies without seeds, and the history replay's
// technology step.
#include <gtest/gtest.h>

#include <string>

#include "source/defines/defines.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/technology/provincetechnology.h"
#include "source/technology/technologydatabase.h"
#include "source/technology/technologyseed.h"
#include "source/title/landedtitle.h"
#include "tests/support/historyworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

const char* const Technologies = "TECH_GROUP_MILITARY = { TECH_SPEARS = { } TECH_BOWS = { } }\n"
                                 "TECH_GROUP_ECONOMY = { TECH_MILLS = { } }\n"
                                 "TECH_GROUP_CULTURE = { TECH_LORE = { } }\n";

class TechnologySeedTest : public CHistoryWorldTest
{
protected:
    void SetUp() override
    {
        CHistoryWorldTest::SetUp();
        Database().Read(*TextParser(Technologies));
        // The counties know their provinces from the provinces' history.
        m_Content.WriteFile("history/provinces/1 - Alpha.txt", "title = c_alpha\n");
        m_Content.WriteFile("history/provinces/2 - Beta.txt", "title = c_beta\n");
        m_Content.WriteFile("history/provinces/3 - Gamma.txt", "title = c_gamma\n");
    }
    void TearDown() override
    {
        Database().ClearSeeds();
        Database().Read(*TextParser(""));
        NDefines::NTechnology::DONT_EXECUTE_TECH_BEFORE = m_DontExecuteBefore;
        CHistoryWorldTest::TearDown();
    }

    static CTechnologyDatabase& Database() { return CTechnologyDatabase::Instance(); }
    static void ReadSeeds(const std::string& text) { Database().ReadSeedFile(*TextParser(text, "seeds.txt")); }
    static int32_t Level(int32_t province, const char* technology)
    {
        return Province(province).GetTechnology().GetLevel(Database().FindTechnology(technology)).GetRaw();
    }

    int32_t m_DontExecuteBefore = NDefines::NTechnology::DONT_EXECUTE_TECH_BEFORE;
};

TEST_F(TechnologySeedTest, TheSeedOfAYearIsCopiedInterpolatedOrZero)
{
    ReadSeeds("technology = {\n"
              "  titles = { d_one }\n"
              "  800 = { military = 1.0 economy = 0.5 TECH_BOWS = 2.0 TECH_LORE = 4.0 }\n"
              "  1000 = { military = 3.0 economy = 1.5 TECH_LORE = 6.0 TECH_MILLS = 7.0 }\n"
              "}\n");
    ASSERT_EQ(Database().GetSeedGroups().size(), 1u);
    const CTechnologySeedGroup& group = *Database().GetSeedGroups()[0];
    EXPECT_EQ(group.GetTitles(), (std::vector<CString>{"d_one"}));
    const int32_t spears = Database().FindTechnology("TECH_SPEARS");
    const int32_t bows = Database().FindTechnology("TECH_BOWS");
    const int32_t mills = Database().FindTechnology("TECH_MILLS");
    const int32_t lore = Database().FindTechnology("TECH_LORE");
    struct SCase
    {
        int32_t year;
        int32_t spears;
        int32_t bows;
        int32_t mills;
        int32_t lore;
    };
    // Before the first seed the first seed stands; after the last every level is 0. In 900 the bows of
    // 800 go halfway to the military level of 1000; the mills only 1000 names take the economy level.
    const SCase cases[] = {{800, 1000, 2000, 500, 4000},
                           {900, 2000, 2500, 1000, 5000},
                           {1000, 3000, 3000, 7000, 6000},
                           {1001, 0, 0, 0, 0},
                           {700, 1000, 2000, 500, 4000}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.year);
        const CTechnologySeed seed = group.BuildSeed(test.year);
        EXPECT_EQ(seed.GetLevelOf(spears).GetRaw(), test.spears);
        EXPECT_EQ(seed.GetLevelOf(bows).GetRaw(), test.bows);
        EXPECT_EQ(seed.GetLevelOf(mills).GetRaw(), test.mills);
        EXPECT_EQ(seed.GetLevelOf(lore).GetRaw(), test.lore);
    }
}

TEST_F(TechnologySeedTest, ATitleThatIsNeitherCountyNorDuchyEndsTheList)
{
    Load();
    // The undated history binds the counties to their provinces.
    History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    ReadSeeds("technology = { titles = { c_alpha k_one c_beta } 1000 = { military = 2.0 culture = 1.5 } }\n"
              "technology = { titles = { d_one } 1000 = { economy = 3.0 TECH_BOWS = 9.0 } }\n");
    Database().ApplySeeds(1000);
    EXPECT_EQ(Level(1, "TECH_SPEARS"), 0) << "the duchy's group seeds the county after the first group";
    EXPECT_EQ(Level(1, "TECH_MILLS"), 3000);
    EXPECT_EQ(Level(2, "TECH_MILLS"), 3000);
    // A level beyond 8000 is not applied: the bows keep what the first group gave.
    EXPECT_EQ(Level(1, "TECH_BOWS"), 2000);
    EXPECT_EQ(Level(2, "TECH_BOWS"), 0);

    Database().ClearSeeds();
    for (int32_t province : {1, 2})
        Province(province).GetTechnology().Reset();
    ReadSeeds("technology = { titles = { c_alpha k_one c_beta } 1000 = { military = 2.0 culture = 1.5 } }\n");
    Database().ApplySeeds(1000);
    EXPECT_EQ(Level(1, "TECH_SPEARS"), 2000);
    EXPECT_EQ(Level(1, "TECH_LORE"), 1500);
    EXPECT_EQ(Level(2, "TECH_SPEARS"), 0) << "c_beta comes after the kingdom";
    EXPECT_TRUE(Province(1).GetTechnology().IsDirty());
}

TEST_F(TechnologySeedTest, OnlyADuchyWithVassalsThatNoGroupNamesIsReported)
{
    m_Content.WriteFile("common/landed_titles/realm.txt", "k_one = {\n"
                                                          "  d_one = { c_alpha = { b_alpha_keep = { } } }\n"
                                                          "  d_two = { c_beta = { b_beta_keep = { } } }\n"
                                                          "  d_empty = { }\n"
                                                          "  d_three = { c_gamma = { b_gamma_keep = { } } }\n"
                                                          "}\n");
    Load();
    CLogCapture log;
    ReadSeeds("technology = { titles = { d_two } 1000 = { } }\n");
    Database().CheckMissingSeeds();
    EXPECT_EQ(log.Texts(LOG_KORVATH_ERROR),
              (std::vector<std::string>{"Missing Tech seed values (add in history\\technology):", "d_one", "d_three"}));
}

TEST_F(TechnologySeedTest, ErrorsOfAGroupStatementAreLoggedWithTheFileAndLine)
{
    CLogCapture log;
    ReadSeeds("technology = {\n  titles = x\n  1000 = { military = 1.0 TECH_NONE = 2 TECH_BOWS = lots }\n}\n");
    const std::vector<std::string> errors = log.Texts(LOG_KORVATH_ERROR);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("Error: \"", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("\" in file: \"seeds.txt\" near line: 2"), std::string::npos) << errors[0];
    const CTechnologySeed& seed = *Database().GetSeedGroups()[0]->GetSeeds()[0];
    ASSERT_EQ(seed.GetLevels().size(), 1u) << "the unknown technology is skipped, the malformed level kept";
    EXPECT_EQ(seed.GetLevels()[0].first, Database().FindTechnology("TECH_BOWS"));
    EXPECT_EQ(seed.GetLevels()[0].second.GetRaw(), 0);
    EXPECT_EQ(seed.GetGroupLevel(TECH_GROUP_MILITARY_INDEX).GetRaw(), 1000);
}

TEST_F(TechnologySeedTest, TheHistoryReplayAppliesTheSeedsOfItsEndYearFromTheFirstYearThatCounts)
{
    Load();
    ReadSeeds("technology = { titles = { d_one } 1000 = { military = 1.0 } 1100 = { military = 3.0 } }\n");
    NDefines::NTechnology::DONT_EXECUTE_TECH_BEFORE = 1000;
    CDate before = Date_1_1_1;
    before.Parse("999.6.1");
    History().ExecuteHistory(Date_Minus1_1_1, before);
    EXPECT_EQ(Level(1, "TECH_SPEARS"), 0);
    CDate start = Date_1_1_1;
    start.Parse("1050.12.31");
    History().ExecuteHistory(before, start);
    EXPECT_EQ(Level(1, "TECH_SPEARS"), 2000);
    EXPECT_EQ(Level(3, "TECH_SPEARS"), 2000);
}

}  // namespace
