// Tests of landed titles: the tier of a key, the title database's look-ups, holder changes between
// demesnes and the family-palace mark.
#include <gtest/gtest.h>

#include "source/directorysettings/directorysettings.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "tests/support/testrealm.h"
#include "tests/support/vfsfixture.h"

namespace {

TEST(LandedTitleTest, TierFromTheKeysFirstLetter)
{
    const struct
    {
        const char* key;
        int32_t tier;
    } cases[] = {{"b_mill", 1}, {"c_ash", 2},   {"d_ford", 3}, {"k_north", 4},
                 {"e_varr", 5}, {"x_other", 0}, {"", 0},       {"B_mill", 0}};
    for (const auto& expected : cases)
        EXPECT_EQ(TitleTierFromKey(expected.key), expected.tier) << expected.key;
}

TEST(LandedTitleTest, TheDatabaseFindsTitlesByKeyAndId)
{
    CTestWorldCharacters world;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& county = titles.CreateLandedTitle("c_ash", TITLE_TIER_COUNTY, false, nullptr);
    CLandedTitle& created = titles.CreateLandedTitle("x_band", TITLE_TIER_DUCHY, true, nullptr);
    EXPECT_EQ(county.GetTier(), TITLE_TIER_COUNTY);
    EXPECT_EQ(county.GetId(), 1);
    EXPECT_FALSE(county.IsDynamic());
    EXPECT_EQ(created.GetTier(), TITLE_TIER_DUCHY);
    EXPECT_TRUE(created.IsDynamic());
    EXPECT_EQ(titles.GetCreatedTitles(), std::vector<CLandedTitle*>{&created});
    EXPECT_EQ(&titles.FindLandedTitle("c_ash"), &county);
    EXPECT_EQ(titles.FindByKey("c_ash"), &county);
    EXPECT_EQ(&titles.FindTitleByIndex(2), &created);
    for (CLandedTitle* missing : {&titles.FindLandedTitle("c_none"), &titles.FindLandedTitle(""),
                                  &titles.FindTitleByIndex(0), &titles.FindTitleByIndex(3)})
        EXPECT_EQ(missing, &GetNullTitle());
    EXPECT_EQ(titles.FindByKey("c_none"), nullptr);
    EXPECT_EQ(titles.GetTitles().size(), 3u);
    EXPECT_EQ(titles.GetTitles()[0], &GetNullTitle());

    // A new ruler data has one title mark per entry of the list.
    CCharacter& character = world.MakeCharacter("Aldric");
    EXPECT_EQ(character.GetRulerData()->m_TitleMarks.size(), 3u);
}

TEST(LandedTitleTest, HolderChangesMoveTheTitleBetweenDemesnesHighestTierFirst)
{
    CTestWorldCharacters world;
    CCharacter& first = world.MakeCharacter("First");
    CCharacter& second = world.MakeCharacter("Second");
    CLandedTitle& barony = world.MakeTitle("b_mill", first);
    CLandedTitle& county = world.MakeTitle("c_ash", first);
    CLandedTitle& otherBarony = world.MakeTitle("b_ford", first);
    CLandedTitle& kingdom = world.MakeTitle("k_north", first);
    const std::vector<CLandedTitle*> ordered = {&kingdom, &county, &barony, &otherBarony};
    EXPECT_EQ(first.GetDemesne().GetTitles(), ordered);

    county.ChangeHolder(second);
    EXPECT_EQ(&county.GetHolder(), &second);
    EXPECT_EQ(first.GetDemesne().GetTitles().size(), 3u);
    EXPECT_EQ(&second.GetPrimaryTitle(), &county);
    county.ChangeHolder(GetNullCharacter());
    EXPECT_TRUE(second.GetDemesne().GetTitles().empty());

    // Titles of a character without a realm block sit in its own list.
    CCharacter unlanded(false, false);
    unlanded.AccessOwnTitles().push_back(&barony);
    EXPECT_EQ(&unlanded.GetPrimaryTitle(), &barony);

    GetNullTitle().ChangeHolder(first);
    EXPECT_EQ(&GetNullTitle().GetHolder(), &GetNullCharacter());
    GetNullTitle().SetFlag(TITLE_FLAG_ACTIVE, true);
    EXPECT_FALSE(GetNullTitle().IsActive());
}

TEST(LandedTitleTest, TheFamilyPalaceMarkFollowsTheHolding)
{
    CTestWorldCharacters world;
    CLandedTitle& barony = CTitleDatabase::Instance().CreateLandedTitle("b_home", TITLE_TIER_BARONY, false, nullptr);
    EXPECT_FALSE(barony.GetHolding().IsValid());
    barony.SetHolding(world.MakeHolding(HOLDING_FAMILY_PALACE));
    EXPECT_TRUE(barony.IsFamilyPalace());
    barony.SetHolding(world.MakeHolding(HOLDING_CITY));
    EXPECT_FALSE(barony.IsFamilyPalace());
    EXPECT_TRUE(barony.GetHolding().IsValid());
}

}  // namespace

namespace {
class LandedTitleFilesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CTitleDatabase::Destroy();
    }
    void TearDown() override
    {
        CTitleDatabase::Destroy();
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(LandedTitleFilesTest, NestedTitlesAreDeJureBelowTheTitleThatHoldsThem)
{
    m_Content.WriteFile("common/landed_titles/a.txt", R"(e_aurelan = {
    color = { 200 180 40 }
    culture = varrowan
    k_varrow = {
        d_north = { c_one = { b_one = { } b_two = { } } c_two = { } }
        capital = 12
    }
    k_esmer = { d_south = { c_three = { } } }
}
d_isle = { c_four = { } }
)");
    MountAll();
    CDirectorySettings::Create();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    ASSERT_TRUE(titles.FindLandedTitle("b_two").IsValid());
    EXPECT_EQ(&titles.FindLandedTitle("b_two").GetDeJureLiege(), &titles.FindLandedTitle("c_one"));
    EXPECT_EQ(&titles.FindLandedTitle("k_varrow").GetDeJureLiege(), &titles.FindLandedTitle("e_aurelan"));
    EXPECT_FALSE(titles.FindLandedTitle("e_aurelan").GetDeJureLiege().IsValid());
    EXPECT_FALSE(titles.FindLandedTitle("culture").IsValid()) << "keys that are no titles are passed over";
    EXPECT_EQ(titles.FindLandedTitle("c_three").GetTier(), TITLE_TIER_COUNTY);

    titles.CountDeJureCounties();
    EXPECT_EQ(titles.FindLandedTitle("e_aurelan").GetDeJureCountyCount(), 3);
    EXPECT_EQ(titles.FindLandedTitle("k_varrow").GetDeJureCountyCount(), 2);
    EXPECT_EQ(titles.FindLandedTitle("d_isle").GetDeJureCountyCount(), 1);
    EXPECT_EQ(titles.FindLandedTitle("c_one").GetDeJureCountyCount(), 0);
}
}  // namespace
