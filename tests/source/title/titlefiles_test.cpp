// Tests of the four title loaders: the de jure tree the nesting of the landed title files builds, the
// records of duplicates and missing names, the special lists, the ids of minor and religious titles, the
// capitals checked once the map is complete, and the sample world's title files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/titlefiles.h"

namespace {

using LandedTitleLoaderTest = CTitleFilesTest;

bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(LandedTitleLoaderTest, AnEmptyFolderLeavesOnlyTheNullTitle)
{
    Mount();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.CreateLandedTitle("c_stale", TITLE_TIER_COUNTY, false, nullptr);
    titles.LoadLandedTitles();
    ASSERT_EQ(titles.GetTitles().size(), 1u);
    EXPECT_EQ(titles.GetTitles()[0], &GetNullTitle());
    EXPECT_EQ(titles.GetTitles()[0]->GetKey(), "---");
    EXPECT_EQ(titles.GetTitles()[0]->GetId(), 0);
    EXPECT_EQ(&titles.FindLandedTitle("---"), &GetNullTitle());
    EXPECT_EQ(titles.FindByKey("c_stale"), nullptr);
}

TEST_F(LandedTitleLoaderTest, KeysWithoutATierLetterAreBaronies)
{
    m_Content.WriteFile("common/landed_titles/a.txt", "x_name = { }\nplain = { }\nk_north = { q_nested = { } }\n");
    Mount();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    for (const char* key : {"x_name", "plain", "q_nested"})
        EXPECT_EQ(titles.FindLandedTitle(key).GetTier(), TITLE_TIER_BARONY) << key;
    EXPECT_EQ(titles.FindLandedTitle("k_north").GetTier(), TITLE_TIER_KINGDOM);
    EXPECT_EQ(titles.GetBaronyCount(), 3);
}

TEST_F(LandedTitleLoaderTest, ACountyNestedTwiceEndsUnderTheSecondDuchyOnce)
{
    m_Content.WriteFile("common/landed_titles/a.txt", R"(d_first = { c_shared = { capital = 3 } c_other = { } }
d_second = {
    c_shared = { b_mill = { } }
}
)");
    Mount();
    CLogCapture log;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    CLandedTitle& county = titles.FindLandedTitle("c_shared");
    CLandedTitle& second = titles.FindLandedTitle("d_second");
    EXPECT_EQ(&county.GetDeJureLiege(), &second);
    EXPECT_EQ(second.GetDeJureVassals(), std::vector<CLandedTitle*>{&county});
    EXPECT_EQ(titles.FindLandedTitle("d_first").GetDeJureVassals(),
              std::vector<CLandedTitle*>{&titles.FindLandedTitle("c_other")});
    EXPECT_EQ(county.GetCapital(), 3) << "the second block reads into the same title";
    EXPECT_EQ(&titles.FindLandedTitle("b_mill").GetDeJureLiege(), &county);
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    EXPECT_TRUE(Contains(errors, "Title Already Exists!\n\tTitle: c_shared\n\tLocation: ")) << errors.size();
    EXPECT_TRUE(Contains(errors, "a.txt(3)"));
}

TEST_F(LandedTitleLoaderTest, ASecondTopLevelDefinitionIsReportedAndMerged)
{
    m_Content.WriteFile("common/landed_titles/a.txt", "k_north = { capital = 4 }\n\nk_north = { short_name = yes }\n");
    Mount();
    CLogCapture log;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    EXPECT_EQ(titles.GetTitles().size(), 2u);
    CLandedTitle& kingdom = titles.FindLandedTitle("k_north");
    EXPECT_EQ(kingdom.GetCapital(), 4);
    EXPECT_TRUE(kingdom.HasFlag(TITLE_FLAG_SHORT_NAME));
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    EXPECT_TRUE(Contains(errors, "Title Already Exists!\n\tTitle: k_north\n\tLocation: "));
    EXPECT_TRUE(Contains(errors, "a.txt(3)"));
}

TEST_F(LandedTitleLoaderTest, AVassalWithoutAColourTakesItsLieges)
{
    m_Content.WriteFile("common/landed_titles/a.txt", R"(d_ford = {
    color = { 255 0 0 }
    c_plain = { b_mill = { } }
    c_own = { color = { 0 0 255 } }
}
)");
    Mount();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    const CColor& duchy = titles.FindLandedTitle("d_ford").GetColor();
    const CColor& county = titles.FindLandedTitle("c_plain").GetColor();
    EXPECT_FLOAT_EQ(county.GetRed(), duchy.GetRed());
    EXPECT_FLOAT_EQ(county.GetGreen(), duchy.GetGreen());
    EXPECT_FLOAT_EQ(county.GetBlue(), duchy.GetBlue());
    // The barony was read before its county took the duchy's colour: it has the county's colour of then.
    EXPECT_FLOAT_EQ(titles.FindLandedTitle("b_mill").GetColor().GetBlue(), 1.0f);
    EXPECT_GT(titles.FindLandedTitle("c_own").GetColor().GetBlue(), duchy.GetBlue());
    EXPECT_TRUE(titles.FindLandedTitle("c_own").HasFlag(TITLE_FLAG_OWN_COLOR));
    EXPECT_FALSE(titles.FindLandedTitle("c_plain").HasFlag(TITLE_FLAG_OWN_COLOR));
}

TEST_F(LandedTitleLoaderTest, MissingNamesAreReportedForEveryTierButCounties)
{
    m_Content.WriteFile("common/landed_titles/a.txt", "d_nameless = { c_quiet = { b_mill = { } } }\nk_named = { }\n");
    Mount();
    CInstalledTextDatabase text("k_named;The Named Realm;;;;;;;;;;;;;x\n");
    CLogCapture log;
    CTitleDatabase::Instance().LoadLandedTitles();
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    const std::vector<std::string> warnings = log.Texts(LOG_TEXT_WARNINGS);
    for (const char* key : {"d_nameless", "b_mill"}) {
        EXPECT_TRUE(Contains(errors, std::string("No name defined in loc for title: ") + key)) << key;
        EXPECT_TRUE(Contains(warnings, std::string("Missing localization for ") + key)) << key;
    }
    for (const char* key : {"c_quiet", "k_named"}) {
        EXPECT_FALSE(Contains(errors, key)) << key;
        EXPECT_FALSE(Contains(warnings, key)) << key;
    }
    EXPECT_EQ(CTitleDatabase::Instance().FindLandedTitle("k_named").GetName(), "The Named Realm");
}

TEST_F(LandedTitleLoaderTest, OnlyTopLevelTitlesJoinTheSpecialLists)
{
    m_Content.WriteFile("common/landed_titles/a.txt", R"(d_order = { holy_order = yes }
d_band = { mercenary = yes }
d_rebels = { rebel = no }
k_realm = {
    d_nested_order = { holy_order = yes mercenary = yes }
}
)");
    Mount();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    EXPECT_EQ(titles.GetHolyOrders(), std::vector<CLandedTitle*>{&titles.FindLandedTitle("d_order")});
    EXPECT_EQ(titles.GetMercenaries(), std::vector<CLandedTitle*>{&titles.FindLandedTitle("d_band")});
    EXPECT_EQ(&titles.GetRebelTitle(), &titles.FindLandedTitle("d_rebels")) << "rebel with no still marks it";
    EXPECT_TRUE(titles.FindLandedTitle("d_nested_order").HasFlag(TITLE_FLAG_HOLY_ORDER));
}

TEST_F(LandedTitleLoaderTest, AnUnknownKeyIsReportedWithFileAndLineAndReadingGoesOn)
{
    m_Content.WriteFile("common/landed_titles/a.txt",
                        "k_north = {\n    capital = 2\n    banner_height = 7\n    short_name = yes\n}\n");
    Mount();
    CLogCapture log;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    EXPECT_TRUE(
        Contains(log.Texts(LOG_ERROR), "Unknown field 'banner_height' in file common/landed_titles/a.txt, line 3"));
    EXPECT_TRUE(titles.FindLandedTitle("k_north").HasFlag(TITLE_FLAG_SHORT_NAME));
    EXPECT_EQ(titles.FindLandedTitle("k_north").GetCapital(), 2);
}

TEST_F(LandedTitleLoaderTest, CapitalsAreCheckedOnceTheMapIsCompleteAndInSavesAtOnce)
{
    m_Content.WriteFile("common/landed_titles/a.txt", "k_north = { capital = 80 }\nk_south = { capital = 12 }\n");
    testmap::WriteTestMap(m_Content, {{"default.map", "max_provinces = 50\ndefinitions = \"definition.csv\"\n"
                                                      "provinces = \"provinces.bmp\"\nrivers = \"rivers.bmp\"\n"
                                                      "terrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                                                      "tree_definition = \"trees.bmp\"\n"
                                                      "terrain_definition = \"terrain.txt\"\n"}});
    Mount();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    CLandedTitle& north = titles.FindLandedTitle("k_north");
    CLandedTitle& south = titles.FindLandedTitle("k_south");
    EXPECT_EQ(north.GetCapital(), 80) << "the map may still be read while the title files are";
    CMap::Instance().Load(nullptr);
    titles.CheckCapitals(CMap::Instance().GetProvinceCount());
    EXPECT_EQ(north.GetCapital(), 0);
    EXPECT_EQ(south.GetCapital(), 12);
    EXPECT_EQ(south.GetFileCapital(), CLandedTitle::NoFileCapital);

    CTestGameWorld world;
    world.State().SetLoadedFromSave(true);
    ReadTitleBlock(south, "k_south", "capital = 40");
    EXPECT_EQ(south.GetCapital(), 40);
    EXPECT_EQ(south.GetFileCapital(), 12);
    ReadTitleBlock(north, "k_north", "capital = 60");
    EXPECT_EQ(north.GetCapital(), 0) << "a save's capital beyond the map is refused at once";

    world.State().ResetWorld();
    EXPECT_EQ(south.GetCapital(), 12);
    EXPECT_EQ(south.GetFileCapital(), CLandedTitle::NoFileCapital);
}

TEST_F(LandedTitleLoaderTest, MinorJobAndReligiousTitlesTakeTheirIdsAndSlots)
{
    m_Content.WriteFile("common/minor_titles/a.txt",
                        "title_regent = { }\ntitle_prince = { }\nhonour = { is_voter = yes }\n");
    m_Content.WriteFile("common/job_titles/a.txt",
                        "job_first = { is_marshal = yes action = action_a action = action_none }\n"
                        "job_second = { is_marshal = yes is_spymaster = yes }\n");
    m_Content.WriteFile("common/job_actions/a.txt", "action_a = { }\n");
    m_Content.WriteFile("common/religious_titles/a.txt", "office_a = { can_elect_head = yes }\noffice_b = { }\n");
    Mount();
    CLogCapture log;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadMinorTitles();
    titles.LoadJobTitles();
    CharacterActionDatabase::AccessInstance().LoadActions();
    titles.LinkJobActions();
    titles.LoadReligiousTitles();

    const CJobTitle& first = titles.FindJobTitle("job_first");
    ASSERT_EQ(first.GetActions().size(), 1u);
    EXPECT_EQ(first.GetActions()[0]->GetName(), "action_a");
    EXPECT_TRUE(first.GetActionNames().empty());
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), "Invalid Job Action: 'action_none' in job_first"));
    ASSERT_EQ(titles.GetMinorTitles().size(), 6u);
    EXPECT_EQ(titles.GetMinorTitles()[3]->GetKey(), "honour");
    EXPECT_EQ(titles.GetMinorTitles()[3]->GetId(), 3);
    EXPECT_EQ(titles.FindReligiousTitle("office_a").GetId(), 4) << "the religious ids follow the minor ones";
    EXPECT_EQ(titles.FindReligiousTitle("office_b").GetId(), 5);
    EXPECT_EQ(&titles.FindMinorTitle("office_b"), &titles.FindReligiousTitle("office_b"));
    EXPECT_EQ(&titles.GetRegentTitle(), &titles.FindMinorTitle("title_regent"));
    EXPECT_EQ(&titles.GetSpecialMinorTitle(MINOR_ROLE_PRINCE), &titles.FindMinorTitle("title_prince"));
    EXPECT_FALSE(titles.GetSpecialMinorTitle(MINOR_ROLE_COMMANDER).IsValid());
    EXPECT_EQ(&titles.GetSpecialJobTitle(SPECIAL_JOB_MARSHAL), &titles.FindJobTitle("job_second"));
    EXPECT_EQ(&titles.GetSpecialJobTitle(SPECIAL_JOB_SPYMASTER), &titles.FindJobTitle("job_second"));
    EXPECT_FALSE(titles.GetSpecialJobTitle(SPECIAL_JOB_CHANCELLOR).IsValid());
    EXPECT_EQ(titles.FindVoterTitle("honour"), &titles.FindMinorTitle("honour"));

    const std::vector<std::string> setup = log.Texts(LOG_SETUP);
    EXPECT_TRUE(Contains(setup, "Job Title #0 tag =  name = "));
    EXPECT_TRUE(Contains(setup, "Minor Title #3 tag = honour name = honour"));
    EXPECT_TRUE(Contains(setup, "Religious Title #2 tag = office_b"));
}

TEST_F(LandedTitleLoaderTest, TheHeadOfAReligionMovesInASave)
{
    m_Content.WriteFile("common/landed_titles/a.txt", "k_first = { controls_religion = lantern_a }\nk_second = { }\n");
    Mount();
    ReadReligions("lanterns = { lantern_a = { } }");
    const CReligion& faith = *ReligionDatabase::Instance().GetReligion("lantern_a");
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    CLandedTitle& first = titles.FindLandedTitle("k_first");
    CLandedTitle& second = titles.FindLandedTitle("k_second");
    EXPECT_EQ(&first.GetFileControlledReligion(), &faith);
    EXPECT_EQ(&titles.GetReligiousHeadTitle(faith), &first);

    CTestGameWorld world;
    world.State().SetLoadedFromSave(true);
    ReadTitleBlock(second, "k_second", "controls_religion = lantern_a");
    EXPECT_EQ(&second.GetControlledReligion(), &faith);
    EXPECT_FALSE(second.GetFileControlledReligion().IsValid());
    EXPECT_FALSE(first.GetControlledReligion().IsValid());
    EXPECT_EQ(&titles.GetReligiousHeadTitle(faith), &second);

    world.State().ResetWorld();
    EXPECT_EQ(&titles.GetReligiousHeadTitle(faith), &first);
    EXPECT_FALSE(second.GetControlledReligion().IsValid());
}

// The sample world's title folders load without a line on any error channel.
TEST_F(LandedTitleLoaderTest, TheSampleWorldsTitlesLoadCleanly)
{
    CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
    ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
    CDirectorySettings::Create();
    CreateTextDatabase(JoinedLocalisationTables(), LANGUAGE_ENGLISH);
    CLogCapture log;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    titles.LoadMinorTitles();
    titles.LoadJobTitles();
    titles.LoadReligiousTitles();
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.channel, uint32_t(LOG_ERROR)) << line.text;
        EXPECT_NE(line.channel, uint32_t(LOG_KORVATH_ERROR)) << line.text;
        EXPECT_NE(line.channel, uint32_t(LOG_TEXT_WARNINGS)) << line.text;
    }

    CLandedTitle& empire = titles.FindLandedTitle("e_aurelan");
    ASSERT_TRUE(empire.IsValid());
    EXPECT_EQ(empire.GetName(), "Aurelan");
    std::vector<CString> kingdoms;
    for (const CLandedTitle* kingdom : empire.GetDeJureVassals())
        kingdoms.push_back(kingdom->GetKey());
    EXPECT_EQ(kingdoms, (std::vector<CString>{"k_varrow", "k_esmer"}));
    int32_t duchies = 0;
    for (const CLandedTitle* kingdom : empire.GetDeJureVassals())
        duchies += int32_t(kingdom->GetDeJureVassals().size());
    EXPECT_EQ(duchies, 5);
    CLandedTitle& isle = titles.FindLandedTitle("d_quellisle");
    EXPECT_FALSE(isle.GetDeJureLiege().IsValid()) << "the island duchy answers to no crown";

    int32_t counties = 0;
    for (const CLandedTitle* title : titles.GetTitles()) {
        if (title->GetTier() != TITLE_TIER_COUNTY)
            continue;
        ++counties;
        EXPECT_FALSE(title->GetName().empty());
        EXPECT_NE(title->GetName(), title->GetKey()) << "every county has an English name";
        const size_t baronies = title->GetDeJureVassals().size();
        EXPECT_TRUE(baronies >= 1 && baronies <= 3) << title->GetKey();
        EXPECT_EQ(title->GetDeJureLiege().GetTier(), TITLE_TIER_DUCHY) << title->GetKey();
    }
    EXPECT_GE(counties, 36);
    EXPECT_LE(counties, 44);
    EXPECT_FALSE(titles.FindLandedTitle("k_varrow").GetMaleNames().empty());
    EXPECT_GE(titles.GetJobTitles().size(), 4u);
    EXPECT_GE(titles.GetMinorTitles().size(), 4u);
    EXPECT_GE(titles.GetReligiousTitles().size(), 3u);
    CTextDatabase::SetInstance(nullptr);
}

}  // namespace
