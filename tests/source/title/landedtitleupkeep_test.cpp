// Tests of the title upkeep: claimants living and listed once, removal during a walk of the claimants, and
// the province a county is named after.
#include <gtest/gtest.h>

#include "source/title/landedtitle.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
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
