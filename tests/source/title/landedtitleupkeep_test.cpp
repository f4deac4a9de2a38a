// Tests of the title upkeep: claimants living and listed once, removal during a walk of the claimants, and
// the province a county is named after.
#include <gtest/gtest.h>

#include "source/coamanager/coatofarmsmanager.h"
#include "source/title/landedtitle.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titleworld.h"

namespace {

TEST(LandedTitleUpkeepTest, OnlyLivingClaimantsAreListedAndEachOnce)
{
    CTestRealm realm;
    CLandedTitle& title = realm.m_Kingdom;
    CCharacter& dead = realm.MakeCharacter("Dead");
    dead.SetDeathDate(DateOf("1.6.1"));
    realm.m_World.State().SetDate(DateOf("1000.1.1"));
    title.AddClaimant(dead);
    EXPECT_TRUE(title.GetClaimants().IsEmpty());
    title.AddClaimant(realm.m_Duke);
    title.AddClaimant(realm.m_Duke);
    EXPECT_EQ(title.GetClaimants().GetCount(), 1);
    title.AddClaimant(GetNullCharacter());
    EXPECT_EQ(title.GetClaimants().GetCount(), 1);
    title.RemoveClaimant(realm.m_Baron);
    EXPECT_EQ(title.GetClaimants().GetCount(), 1) << "a character not listed changes nothing";
}

TEST(LandedTitleUpkeepTest, RemovingAClaimantWhileTheListIsWalkedOnlyMarksIt)
{
    CTestRealm realm;
    CLandedTitle& title = realm.m_Kingdom;
    title.AddClaimant(realm.m_Duke);
    title.AddClaimant(realm.m_Count);
    title.AccessClaimants().BeginWalk();
    title.RemoveClaimant(realm.m_Duke);
    EXPECT_EQ(title.GetClaimants().GetCount(), 2);
    EXPECT_TRUE(title.GetClaimants().GetHead()->removed);
    title.AccessClaimants().EndWalk();
    EXPECT_EQ(title.GetClaimants().GetCount(), 1);
    EXPECT_EQ(title.GetClaimants().GetHead()->value, &realm.m_Count);
}

TEST(LandedTitleUpkeepTest, TheMemoryEstimateCountsTheRecordAndGrowsWithWhatTheTitleHolds)
{
    CTestRealm realm;
    const int32_t before = realm.m_Kingdom.GetMemoryUsage();
    EXPECT_GE(before, int32_t(sizeof(CLandedTitle)));
    realm.m_Kingdom.AddClaimant(realm.m_Duke);
    EXPECT_GT(realm.m_Kingdom.GetMemoryUsage(), before);
    const int32_t withClaimant = realm.m_Kingdom.GetMemoryUsage();
    realm.m_Kingdom.AddHistoricalLaw("crown_law");
    EXPECT_GT(realm.m_Kingdom.GetMemoryUsage(), withClaimant);
}

class LandedTitleProvinceTest : public CTitleWorldTest
{
};

TEST_F(LandedTitleProvinceTest, AProvinceNamesTheCountyAndZeroOnlyClearsTheProvince)
{
    LoadRunning();
    CLandedTitle& county = Title("c_alpha");
    county.SetProvince(2);
    EXPECT_EQ(county.GetProvince(), 2);
    EXPECT_EQ(county.GetName(), "Beta");
    county.SetProvince(0);
    EXPECT_EQ(county.GetProvince(), 0);
    EXPECT_EQ(county.GetName(), "Beta");
}

}  // namespace

namespace {

// One template set with two templates.
const char* const TemplateSet = R"(culture = {
    textures = {
        plain = { noOfFrames = 1 color = 1 max_emblems = 1 emblem_chance = 100 }
        halves = { noOfFrames = 2 color = 2 max_emblems = 2 }
    }
    emblem = { noOfFrames = 3 }
    templates = { "plain:1" "quartered:2" }
    color = { { 250 250 250 } { 240 220 100 } { 20 20 80 } { 90 10 10 } }
})";

class LandedTitleArmsTest : public testing::Test
{
protected:
    void SetUp() override { CCoatOfArmsManager::Instance().ReadTemplateFile(*TextParser(TemplateSet)); }
    void TearDown() override { CCoatOfArmsManager::Instance().Clear(); }

    static void GiveArms(CLandedTitle& title, int32_t templateIndex)
    {
        title.AccessCoatOfArms().SetTemplate(templateIndex);
        title.AccessCoatOfArms().AccessLayers().resize(1);
        title.ClearCoatOfArmsRefresh();
    }

    CTestRealm m_Realm;
};

TEST_F(LandedTitleArmsTest, ArmsOutsideTheReligionsTemplatesAreMadeAgainAndOthersKept)
{
    CLandedTitle& barony = m_Realm.m_Barony;
    GiveArms(barony, 5);
    barony.RegenerateCoatOfArms();
    EXPECT_TRUE(barony.NeedsCoatOfArmsRefresh());
    EXPECT_TRUE(barony.GetCoatOfArms().IsSet());
    EXPECT_LT(barony.GetCoatOfArms().GetTemplate(), 2);

    GiveArms(barony, 1);
    barony.RegenerateCoatOfArms();
    EXPECT_FALSE(barony.NeedsCoatOfArmsRefresh());
    EXPECT_EQ(barony.GetCoatOfArms().GetTemplate(), 1);

    // A nomad title keeps its arms whatever they are.
    CLandedTitle& county = m_Realm.m_County;
    GiveArms(county, 5);
    county.SetFlag(TITLE_FLAG_NOMAD, true);
    county.RegenerateCoatOfArms();
    EXPECT_FALSE(county.NeedsCoatOfArmsRefresh());
    EXPECT_EQ(county.GetCoatOfArms().GetTemplate(), 5);
}

}  // namespace
