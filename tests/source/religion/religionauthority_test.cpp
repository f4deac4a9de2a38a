// Tests of religion names and religious authority: the old-religion prefix, capitalised god names, the full
// name that equals the name, and the contributions and lines of authority with its bounds.
#include <gtest/gtest.h>

#include <string>

#include "source/modifier/religionmodifier.h"
#include "source/settlement/settlement.h"
#include "tests/source/religion/religionfixture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

using NDefines::NReligion::AUTHORITY_FROM_HOLY_SITE;
using NDefines::NReligion::AUTHORITY_FROM_ORG_RELIGION;

CFixedPoint Authority(const CReligion& religion, CString* tooltip = nullptr)
{
    CFixedPoint value;
    return religion.CalcAuthority(value, tooltip);
}

TEST_F(ReligionTest, AnOldReformedReligionShowsTheOldReligionTextBeforeBothNames)
{
    CInstalledTextDatabase texts("OLD_RELIGION;Elder-;\nSOLAR;Solar;\nSOLAR_FULL;Solar Way;\n");
    LoadReligions({{"a.txt", "wild = { reformed_faith = { } parent_faith = { } old = { parent = parent_faith "
                             "reformed = reformed_faith name = SOLAR full_name = SOLAR_FULL } "
                             "young = { reformed = reformed_faith name = SOLAR full_name = SOLAR_FULL } }"}});
    EXPECT_EQ(Religion("old").GetName(), "Elder-Solar");
    EXPECT_EQ(Religion("old").UpdateName(), "Elder-Solar");
    EXPECT_EQ(Religion("young").GetName(), "Solar");
    EXPECT_EQ(Religion("young").UpdateName(), "Solar Way");
}

TEST_F(ReligionTest, AFullNameEqualToTheNameIsNotStored)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { name = Lumen full_name = Lumen } ardent = { full_name = ardent } "
                             "plain = { name = plain } }"}});
    EXPECT_EQ(Religion("lumen").GetNameOverride(), "Lumen");
    EXPECT_TRUE(Religion("lumen").GetFullNameOverride().empty());
    EXPECT_EQ(Religion("lumen").UpdateName(), "Lumen");
    EXPECT_TRUE(Religion("ardent").GetFullNameOverride().empty());
    EXPECT_TRUE(Religion("plain").GetNameOverride().empty());
}

TEST_F(ReligionTest, CapitalisedGodNamesTurnTheFirstThornAndLetterUpperCase)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { god_names = { \xFEorvald } } ardent = { god_names = { sol } } "
                             "silent = { } }"}});
    EXPECT_EQ(Religion("lumen").GetScopeValue("GetRandomGodNameCap"), "\xDEorvald");
    EXPECT_EQ(Religion("lumen").GetScopeValue("GetRandomGodName"), "\xFEorvald");
    EXPECT_EQ(Religion("ardent").GetScopeValue("GetRandomGodNameCap"), "Sol");
    EXPECT_EQ(Religion("silent").GetScopeValue("GetRandomGodName"), "");
}

TEST_F(ReligionTest, AnUnreformedReligionWithoutHeadSitesOrModifiersHasNoAuthority)
{
    AUTHORITY_FROM_ORG_RELIGION = CFixedPoint::FromRaw(300);
    LoadReligions({{"a.txt", "wild = { reformed_faith = { } old = { reformed = reformed_faith } }"}});
    CString tooltip;
    EXPECT_EQ(Authority(Religion("old"), &tooltip).GetRaw(), 0);
    EXPECT_EQ(tooltip, "");
    EXPECT_EQ(Authority(Religion("reformed_faith"), &tooltip).GetRaw(), 300);
    EXPECT_EQ(tooltip, "ORGANIZED_RELIGION: \xA7G"
                       "30%\xA7W\n");
}

TEST_F(ReligionTest, HolySitesCountTheirHoldersAndHalveWithoutASettlement)
{
    AUTHORITY_FROM_HOLY_SITE = CFixedPoint::FromRaw(200);
    LoadReligions({{"a.txt", "wild = { reformed_faith = { } old = { reformed = reformed_faith } }"}});
    CTestWorldCharacters world;
    CCharacter& follower = world.MakeCharacter("Follower");
    CCharacter& stranger = world.MakeCharacter("Stranger");
    follower.SetReligion(Religion("old"));
    CLandedTitle& bare = world.MakeTitle("c_bare", follower);
    CLandedTitle& built = world.MakeTitle("b_built", follower);
    built.SetHolding(world.MakeHolding(HOLDING_TEMPLE));
    CLandedTitle& foreign = world.MakeTitle("b_foreign", stranger);
    foreign.SetHolding(world.MakeHolding(HOLDING_CASTLE));
    CLandedTitle& vacant = CTitleDatabase::Instance().CreateLandedTitle("c_vacant", TITLE_TIER_COUNTY, false, nullptr);
    CReligionInstance& old = Religion("old");
    for (CLandedTitle* site : {&bare, &built, &foreign, &vacant})
        old.AddHolySite(*site);

    CString tooltip;
    EXPECT_EQ(Authority(old, &tooltip).GetRaw(), 100 + 200);
    EXPECT_EQ(tooltip, "HOLY_SITE_OF " + bare.GetName() +
                           ": \xA7G"
                           "10% HOLY_SITE_NO_SETTLEMENT\xA7W\n" +
                           "HOLY_SITE_OF " + built.GetName() +
                           ": \xA7G"
                           "20% HOLY_SITE_CONTROLLED\xA7W\n" +
                           "HOLY_SITE_OF " + foreign.GetName() +
                           ": \xA7R"
                           "0% HOLY_SITE_NOT_CONTROLLED\xA7W\n");
}

TEST_F(ReligionTest, ModifiersOfOneKindShareALineAndTheSumStaysBetweenZeroAndOne)
{
    LoadReligions({{"a.txt", "wild = { reformed_faith = { } old = { reformed = reformed_faith } }"}});
    CReligionModifier blessed(0, "blessed_relics");
    blessed.SetAuthority(10);
    CReligionModifier cursed(1, "cursed_relics");
    cursed.SetAuthority(-5);
    CReligionInstance& old = Religion("old");
    CDate end;
    end.Parse("1100.1.1");
    old.AddAuthorityModifier(blessed, end);
    old.AddAuthorityModifier(blessed, end);
    old.AddAuthorityModifier(cursed, end);
    old.AddAuthorityModifier(GetNullReligionModifier(), end);
    EXPECT_EQ(old.GetAuthorityModifiers().GetEntries().size(), 3u);
    CString tooltip;
    EXPECT_EQ(Authority(old, &tooltip).GetRaw(), 150);
    EXPECT_EQ(tooltip, "cursed_relics: \xA7R-5%\xA7W\nblessed_relics: \xA7G"
                       "20%\xA7W\n");

    CReligionModifier great(2, "great_relics");
    great.SetAuthority(150);
    old.AddAuthorityModifier(great, end);
    EXPECT_EQ(Authority(old).GetRaw(), 1000);
    CReligionModifier ruin(3, "ruin");
    ruin.SetAuthority(-300);
    old.AddAuthorityModifier(ruin, end);
    EXPECT_EQ(Authority(old).GetRaw(), 0);
}

}  // namespace
