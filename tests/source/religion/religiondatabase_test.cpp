// Tests of the religion database and the religion record: the null entries, groups and religions over
// several files, intermarriage, key look-ups, the reader's settings and checks, hostility and the save form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/date.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "tests/source/religion/religionfixture.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {

std::vector<std::string> Keys(const std::vector<CReligion*>& religions)
{
    std::vector<std::string> keys;
    for (const CReligion* religion : religions)
        keys.push_back(religion->GetKey());
    return keys;
}

TEST_F(ReligionTest, NoFilesLeaveTheNullGroupAndTheNullReligionForEveryFixedReligion)
{
    CLogCapture capture;
    LoadReligions({});
    ReligionDatabase& database = ReligionDatabase::Instance();
    ASSERT_EQ(database.GetReligionGroups().size(), 1u);
    ASSERT_EQ(database.GetReligions().size(), 1u);
    EXPECT_EQ(database.GetReligionGroups()[0], &GetNullReligionGroup());
    EXPECT_EQ(database.GetReligions()[0], &GetNullReligionInstance());
    for (const CReligionInstance* fixed :
         {&database.GetOrthodoxReligion(), &database.GetCatholicReligion(), &database.GetTengriReligion()})
        EXPECT_EQ(fixed, &GetNullReligionInstance());
    EXPECT_FALSE(GetNullReligionInstance().IsValid());
    EXPECT_EQ(GetNullReligionGroup().GetKey(), "none");
    EXPECT_EQ(Keys(GetNullReligionGroup().GetReligions()), std::vector<std::string>{"noreligion"});
    EXPECT_EQ(capture.Texts(LOG_SETUP),
              std::vector<std::string>{"Religion Group #0 tag = none name =  ===>noreligion "});
}

TEST_F(ReligionTest, AGroupOfTwoFilesIsOneGroupWithBothFilesReligionsInReadingOrder)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } ardent = { } }"},
                   {"b.txt", "faiths = { embral = { } }\nwild = { veshan = { } }"}});
    ReligionDatabase& database = ReligionDatabase::Instance();
    ASSERT_EQ(database.GetReligionGroups().size(), 3u);
    EXPECT_EQ(Keys(database.GetReligionGroup("faiths").GetReligions()),
              (std::vector<std::string>{"lumen", "ardent", "embral"}));
    EXPECT_EQ(database.GetReligionGroup("wild").GetIndex(), 2);
    EXPECT_EQ(Religion("embral").GetIndex(), 3);
    EXPECT_EQ(&Religion("veshan").GetGroup(), &database.GetReligionGroup("wild"));
    EXPECT_EQ(database.GetReligionKeys(), (std::vector<CString>{"lumen", "ardent", "embral", "veshan"}));
}

TEST_F(ReligionTest, AReligionInTwoGroupsBelongsToTheFirstWithItsFirstBlocksValues)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { max_wives = 2 icon = 3 } }"},
                   {"b.txt", "wild = { lumen = { max_wives = 4 } veshan = { } }"}});
    ReligionDatabase& database = ReligionDatabase::Instance();
    EXPECT_EQ(Keys(database.GetReligionGroup("faiths").GetReligions()), std::vector<std::string>{"lumen"});
    EXPECT_EQ(Keys(database.GetReligionGroup("wild").GetReligions()), std::vector<std::string>{"veshan"});
    EXPECT_EQ(Religion("lumen").GetMaxWives(), 2);
    EXPECT_EQ(&Religion("lumen").GetGroup(), &database.GetReligionGroup("faiths"));
    EXPECT_EQ(database.GetReligions().size(), 3u);
}

TEST_F(ReligionTest, IntermarryResolvesLaterReligionsAndPrefersTheReligionOfAGroupsKey)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { intermarry = later intermarry = twin intermarry = wild "
                             "intermarry = nothing } }"},
                   {"b.txt", "wild = { later = { } }\ntwin = { twin = { } }"}});
    const CReligionInstance& lumen = Religion("lumen");
    EXPECT_EQ(lumen.GetIntermarryReligions(), (std::vector<CReligionInstance*>{&Religion("later"), &Religion("twin")}));
    EXPECT_EQ(lumen.GetIntermarryGroups(),
              std::vector<CReligionGroup*>{&ReligionDatabase::Instance().GetReligionGroup("wild")});
}

TEST_F(ReligionTest, KeysAreCaseSensitive)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } }"}});
    ReligionDatabase& database = ReligionDatabase::Instance();
    EXPECT_NE(database.GetReligion("lumen"), nullptr);
    EXPECT_EQ(database.GetReligion("Lumen"), nullptr);
    EXPECT_EQ(database.GetReligion("lumen "), nullptr);
    EXPECT_TRUE(database.GetReligionGroup("faiths").IsValid());
    EXPECT_FALSE(database.GetReligionGroup("Faiths").IsValid());
}

TEST_F(ReligionTest, PentarchyBringsAutocephalyAndNeverTakesItAway)
{
    const struct
    {
        const char* block;
        bool pentarchy;
        bool autocephaly;
    } cases[] = {
        {"pentarchy = yes", true, true},
        {"autocephaly = yes pentarchy = no", false, true},
        {"pentarchy = no", false, false},
        {"pentarchy = yes autocephaly = no", true, false},
    };
    for (const auto& c : cases) {
        ReligionDatabase::Destroy();
        LoadReligions({{"a.txt", std::string("faiths = { lumen = { ") + c.block + " } }"}});
        EXPECT_EQ(Religion("lumen").GetSetting(RELIGION_SETTING_pentarchy), c.pentarchy) << c.block;
        EXPECT_EQ(Religion("lumen").GetSetting(RELIGION_SETTING_autocephaly), c.autocephaly) << c.block;
    }
}

TEST_F(ReligionTest, NegativeAggressionIsLoggedWithTheFileAndStoredAsZero)
{
    CLogCapture capture;
    LoadReligions({{"a.txt", "faiths = { lumen = { aggression = -0.5 } ardent = { aggression = 0.5 } }"}});
    EXPECT_EQ(Religion("lumen").GetAggression().GetRaw(), 0);
    EXPECT_EQ(Religion("ardent").GetAggression().GetRaw(), 500);
    EXPECT_EQ(
        capture.Texts(LOG_KORVATH_ERROR),
        std::vector<std::string>{"Error: \"AI aggression cannot be negative\" in file: \"common/religions/a.txt\""});
}

TEST_F(ReligionTest, AStartDateKeepsTheReligionDisabledInGamesThatStartBeforeIt)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { date = 1066.9.15 } ardent = { } }"}});
    CDate date;
    date.Parse("1066.9.15");
    EXPECT_EQ(Religion("lumen").GetStartDate(), date);
    EXPECT_FALSE(Religion("lumen").IsEnabled());
    EXPECT_TRUE(Religion("ardent").IsEnabled());
    CDate before;
    before.Parse("1066.9.14");
    ReligionDatabase::Instance().EnableStartedReligions(before);
    EXPECT_FALSE(Religion("lumen").IsEnabled());
    ReligionDatabase::Instance().EnableStartedReligions(date);
    EXPECT_TRUE(Religion("lumen").IsEnabled());
}

TEST_F(ReligionTest, ReligionsWithoutTheirOwnSettingFollowTheirGroup)
{
    LoadReligions({{"a.txt", "faiths = { has_coa_on_barony_only = no merge_republic_interface = yes "
                             "has_heir_designation = yes plain = { } own = { has_coa_on_barony_only = yes "
                             "merge_republic_interface = no has_heir_designation = no } }"}});
    EXPECT_FALSE(Religion("plain").HasCoatOfArmsOnBaronyOnly());
    EXPECT_TRUE(Religion("plain").MergesRepublicInterface());
    EXPECT_TRUE(Religion("own").HasCoatOfArmsOnBaronyOnly());
    EXPECT_FALSE(Religion("own").MergesRepublicInterface());
    // no on has_heir_designation defers to the group.
    EXPECT_TRUE(Religion("own").HasHeirDesignation());
}

TEST_F(ReligionTest, AParentOfALaterFileStaysTheNullReligionAndNothingIsInherited)
{
    LoadReligions({{"a.txt", "faiths = { child = { parent = base } early = { god_names = { Sol Ara } "
                             "crusade_name = HOLY_WAR } heir = { parent = early } }"},
                   {"b.txt", "faiths = { base = { god_names = { Ymar } crusade_name = GREAT_WAR } }"}});
    EXPECT_FALSE(Religion("child").GetParent().IsValid());
    EXPECT_TRUE(Religion("child").GetGodNames().empty());
    EXPECT_TRUE(Religion("child").GetCrusadeName().empty());
    EXPECT_EQ(&Religion("heir").GetParent(), &Religion("early"));
    EXPECT_EQ(&Religion("heir").GetOriginalParent(), &Religion("early"));
    EXPECT_EQ(Religion("heir").GetGodNames(), (std::vector<CString>{"Sol", "Ara"}));
    EXPECT_EQ(Religion("heir").GetCrusadeName(), "HOLY_WAR");
}

TEST_F(ReligionTest, AGroupAdmitsTheocraticClaimantsOnlyWhereItSaysSo)
{
    LoadReligions({{"a.txt", "open = { priests_can_inherit = yes a = { } }\nclosed = { b = { } }\n"}});
    const ReligionDatabase& database = ReligionDatabase::Instance();
    EXPECT_TRUE(database.GetReligionGroup("open").AdmitsTheocraticClaimants());
    EXPECT_FALSE(database.GetReligionGroup("closed").AdmitsTheocraticClaimants());
}

TEST_F(ReligionTest, HostilityFollowsGroupsAndParentLinks)
{
    LoadReligions({{"a.txt", "calm = { a = { } b = { } }\nfierce = { hostile_within_group = yes c = { } d = { } }\n"
                             "other = { e = { parent = a } }"}});
    const struct
    {
        const char* first;
        const char* second;
        bool hostile;
    } cases[] = {
        {"a", "b", false}, {"c", "d", true},  {"a", "c", true}, {"a", "e", true},
        {"e", "a", true},  {"a", "a", false}, {"b", "e", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Religion(c.first).IsHostileTo(Religion(c.second)), c.hostile) << c.first << " " << c.second;
    EXPECT_FALSE(Religion("a").IsHostileTo(GetNullReligionInstance()));
}

TEST_F(ReligionTest, AnInstanceEqualToItsTemplateWritesOnlyItsLinksAndNames)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { name = LUMEN_NAME full_name = LUMEN_FULL desc = LUMEN_DESC "
                             "max_wives = 3 god_names = { Sol } } }"}});
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    Religion("lumen").WriteMembers(writer);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength())),
              "parent=\"noreligion\"\nwas_heresy=no\nname=\"LUMEN_NAME\"\nfull_name=\"LUMEN_FULL\"\n"
              "desc=\"LUMEN_DESC\"\n");
}

TEST_F(ReligionTest, ASavedInstanceReadsBackToTheSameForm)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } ardent = { } }\nwild = { veshan = { } }"}});
    CReligionInstance& lumen = Religion("lumen");
    lumen.SetParent(Religion("ardent"));
    lumen.SetSetting(RELIGION_SETTING_pacifist, true);
    const std::string written = WriteRecord(lumen, false);
    lumen.ResetToTemplate();
    ASSERT_EQ(ReadRecord(written, lumen, false, "save.ck"), 1);
    EXPECT_EQ(&lumen.GetParent(), &Religion("ardent"));
    EXPECT_EQ(WriteRecord(lumen, false), written);
}

}  // namespace
