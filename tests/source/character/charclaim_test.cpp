// Tests of a character's claims, its kill list and the war links between characters of one realm.
#include <gtest/gtest.h>

#include <string>

#include "source/character/charclaim.h"
#include "source/character/charrulerdata.h"
#include "source/character/killlist.h"
#include "source/defines/defines.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlesave.h"

namespace {

TEST(CharClaimTest, AddingNeverWeakensAndTheHolderGetsNoClaim)
{
    CTestRealm realm;
    const struct
    {
        bool firstPressed;
        bool firstWeak;
        bool addPressed;
        bool addWeak;
        bool pressed;
        bool weak;
    } cases[] = {
        {true, false, false, true, true, false},
        {false, true, false, false, false, false},
        {false, true, true, true, true, true},
    };
    for (const auto& expected : cases) {
        realm.m_Baron.RemoveClaim(realm.m_Duchy);
        realm.m_Baron.AddClaim(realm.m_Duchy, expected.firstPressed, expected.firstWeak);
        realm.m_Baron.AddClaim(realm.m_Duchy, expected.addPressed, expected.addWeak);
        const auto& claims = realm.m_Baron.GetRulerData()->m_Claims;
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0]->IsPressed(), expected.pressed);
        EXPECT_EQ(claims[0]->IsWeak(), expected.weak);
    }
    EXPECT_TRUE(realm.m_Baron.HasClaim(realm.m_Duchy, false, false, false));
    EXPECT_TRUE(realm.m_Duchy.GetClaimants().Contains(&realm.m_Baron));

    realm.m_Duke.AddClaim(realm.m_Duchy, true, false);
    EXPECT_FALSE(realm.m_Duke.HasClaim(realm.m_Duchy, false, false, false)) << "the holder";
    EXPECT_FALSE(realm.m_Duchy.GetClaimants().Contains(&realm.m_Duke));
}

TEST(CharClaimTest, HasClaimSortsStrongWeakAndUnpressedClaims)
{
    CTestRealm realm;
    realm.m_Baron.AddClaim(realm.m_Duchy, false, true);
    const struct
    {
        bool strong;
        bool weak;
        bool unpressed;
        bool result;
    } cases[] = {
        {false, false, false, true}, {true, true, false, true}, {true, false, false, false},
        {false, true, false, true},  {true, false, true, true},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::to_string(expected.strong) + std::to_string(expected.weak) +
                     std::to_string(expected.unpressed));
        EXPECT_EQ(realm.m_Baron.HasClaim(realm.m_Duchy, expected.strong, expected.weak, expected.unpressed),
                  expected.result);
    }
}

TEST(CharClaimTest, ADaughtersInheritedClaimIsPressedOnlyWhenTheConstantSaysSo)
{
    CTestRealm realm;
    CCharacter& son = realm.MakeCharacter("Son");
    CCharacter& daughter = realm.MakeCharacter("Daughter");
    daughter.SetFemale(true);
    realm.m_Count.AddChild(son);
    realm.m_Count.AddChild(daughter);
    const int32_t saved = NDefines::NDiplomacy::WOMEN_INHERIT_PRESSED_CLAIMS;
    for (const int32_t women : {0, 1}) {
        NDefines::NDiplomacy::WOMEN_INHERIT_PRESSED_CLAIMS = women;
        son.RemoveClaim(realm.m_Kingdom);
        daughter.RemoveClaim(realm.m_Kingdom);
        realm.m_Count.GiveChildrenClaims(realm.m_Kingdom, true);
        ASSERT_EQ(daughter.GetRulerData()->m_Claims.size(), 1u);
        EXPECT_EQ(daughter.GetRulerData()->m_Claims[0]->IsPressed(), women != 0);
        EXPECT_TRUE(daughter.GetRulerData()->m_Claims[0]->IsWeak()) << "the female line starts weak";
        EXPECT_TRUE(son.GetRulerData()->m_Claims[0]->IsPressed());
        EXPECT_FALSE(son.GetRulerData()->m_Claims[0]->IsWeak());
    }
    NDefines::NDiplomacy::WOMEN_INHERIT_PRESSED_CLAIMS = saved;
}

TEST(CharClaimTest, ATheocraticChildInheritsClaimsOnlyWhereItsReligionGroupAdmitsIt)
{
    CGovernment theocracy("theocracy_government");
    theocracy.SetFlags(GOVERNMENT_THEOCRACY);
    CGovernment feudal("feudal_government");
    feudal.SetFlags(GOVERNMENT_FEUDAL);
    struct SCase
    {
        const char* name;
        const CGovernment* government;
        bool admits;
        bool claim;
    };
    const SCase cases[] = {
        {"theocrat, group without the setting", &theocracy, false, false},
        {"theocrat, group with the setting", &theocracy, true, true},
        {"feudal, group without the setting", &feudal, false, true},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CTestRealm realm;
        CReligionGroup group("claim_faiths", 0);
        group.SetTheocraticClaimants(test.admits);
        CReligion religion(group, "claim_faith");
        CCharacter& child = realm.MakeCharacter("Priest");
        child.SetReligion(religion);
        child.SetGovernment(*test.government);
        realm.m_Count.AddChild(child);
        realm.m_Count.GiveChildrenClaims(realm.m_Kingdom, true);
        EXPECT_EQ(child.HasClaim(realm.m_Kingdom, true, true, true), test.claim);
        child.RemoveClaim(realm.m_Kingdom);
    }
}

TEST(CharClaimTest, ClaimsAreSavedAndReadBackAsBlocks)
{
    CTestRealm realm;
    realm.m_Baron.AddClaim(realm.m_Duchy, true, true);
    const std::string text = WriteRecord("1", realm.m_Baron);
    EXPECT_NE(text.find("claim="), std::string::npos) << text;
    CCharacter read(false, false);
    read.AssignNewIdentity();
    ReadRecord(read, text);
    ASSERT_NE(read.GetRulerData(), nullptr);
    ASSERT_EQ(read.GetRulerData()->m_Claims.size(), 1u);
    EXPECT_EQ(&read.GetRulerData()->m_Claims[0]->GetTitle(), &realm.m_Duchy);
    EXPECT_TRUE(read.HasClaim(realm.m_Duchy, true, true, false));
    realm.m_Duchy.RemoveClaimant(read);
}

TEST(KillListTest, AListGoesWithItsLastEntryAndIsSavedWithItsOwner)
{
    CTestRealm realm;
    realm.m_Duke.AddToKillList(realm.m_Baron);
    realm.m_Duke.AddToKillList(realm.m_Count);
    realm.m_Duke.AddToKillList(realm.m_Baron);
    EXPECT_EQ(realm.m_Duke.GetKillList()->GetCount(), 3u);
    const std::string text = WriteRecord("1", realm.m_Duke);
    CCharacter read(false, true);
    read.AssignNewIdentity();
    ReadRecord(read, text);
    ASSERT_NE(read.GetKillList(), nullptr);
    EXPECT_EQ(read.GetKillList()->GetEntries(), realm.m_Duke.GetKillList()->GetEntries());
    EXPECT_EQ(realm.m_World.State().GetKillLists().size(), 2u) << "registered with the world";

    realm.m_Duke.RemoveFromKillList(realm.m_Baron);
    realm.m_Duke.RemoveFromKillList(realm.m_Count);
    ASSERT_NE(realm.m_Duke.GetKillList(), nullptr);
    realm.m_Duke.RemoveFromKillList(realm.m_Baron);
    EXPECT_EQ(realm.m_Duke.GetKillList(), nullptr);
    EXPECT_EQ(WriteRecord("1", realm.m_Duke).find("kill_list"), std::string::npos);
}

TEST(WarLinkTest, VassalAndLiegeAreNeverHostile)
{
    CTestRealm realm;
    const std::pair<CCharacter*, CCharacter*> pairs[] = {{&realm.m_Baron, &realm.m_Count},
                                                         {&realm.m_Count, &realm.m_Baron},
                                                         {&realm.m_Baron, &realm.m_Emperor},
                                                         {&realm.m_Emperor, &realm.m_Duke}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first->GetBirthName() + " " + second->GetBirthName());
        bool hostile = true;
        bool direct = true;
        int32_t kind = 7;
        EXPECT_FALSE(first->GetWarLink(*second, hostile, direct, kind).IsValid());
        EXPECT_FALSE(hostile);
        EXPECT_FALSE(direct);
        EXPECT_EQ(kind, 0);
    }
}

}  // namespace
