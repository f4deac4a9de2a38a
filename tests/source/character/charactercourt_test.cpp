// Tests of employers, courts and guardians: the court lists of the demesnes, the dead who leave, the
// wards who follow their guardian and the offmap ruler who keeps its own court.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/testrealm.h"

namespace {

bool IsListed(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::count(list.begin(), list.end(), &character) == 1;
}

bool IsAtCourtOf(const CCharacter& character, const CCharacter& host)
{
    return IsListed(host.GetDemesne().GetCourt(), character);
}

TEST(CharacterCourtTest, ACourtierLivesAtItsHostsCourtOnceAndAwayFromItsEmployersList)
{
    CTestRealm realm;
    CCharacter& courtier = realm.MakeCharacter("Courtier");
    courtier.SetEmployer(realm.m_Count);
    CCharacter::AddToCourt(courtier, realm.m_Count);
    CCharacter::AddToCourt(courtier, realm.m_Count);
    EXPECT_TRUE(IsAtCourtOf(courtier, realm.m_Count)) << "listed once however often it is added";
    EXPECT_TRUE(realm.m_Count.GetDemesne().GetEmployeesElsewhere().empty());

    CCharacter::AddToCourt(courtier, realm.m_Duke);
    EXPECT_EQ(&courtier.GetHost(), &realm.m_Duke);
    EXPECT_TRUE(IsAtCourtOf(courtier, realm.m_Duke));
    EXPECT_FALSE(IsAtCourtOf(courtier, realm.m_Count) || IsListed(realm.m_Count.GetDemesne().GetCourt(), courtier));
    EXPECT_TRUE(IsListed(realm.m_Count.GetDemesne().GetEmployeesElsewhere(), courtier));

    courtier.SetEmployer(realm.m_Duke);
    EXPECT_FALSE(IsListed(realm.m_Count.GetDemesne().GetEmployeesElsewhere(), courtier));
    EXPECT_TRUE(realm.m_Duke.GetDemesne().GetEmployeesElsewhere().empty()) << "it lives where it serves";
    EXPECT_EQ(&courtier.GetLiege(), &realm.m_Duke) << "an unlanded courtier serves its employer";
}

TEST(CharacterCourtTest, TheSameEmployerAgainChangesNothing)
{
    CTestRealm realm;
    CCharacter& courtier = realm.MakeCharacter("Courtier");
    courtier.SetEmployer(realm.m_Count);
    const uint32_t changes = CCharacter::GetEmployerChangeCount();
    courtier.SetEmployer(realm.m_Count);
    EXPECT_EQ(CCharacter::GetEmployerChangeCount(), changes) << "not even registered";
}

TEST(CharacterCourtTest, ADeadCharacterLeavesItsHostsCourtAndJoinsNone)
{
    struct SCase
    {
        const char* name;
        uint8_t flag;
    };
    const SCase cases[] = {{"flagged dead", RULER1_DEAD}, {"dying", RULER1_DEATH_PENDING}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        CTestRealm realm;
        CCharacter& courtier = realm.MakeCharacter("Courtier");
        courtier.SetEmployer(realm.m_Count);
        CCharacter::AddToCourt(courtier, realm.m_Duke);
        courtier.GetRulerData()->m_Flags1 |= test.flag;
        CCharacter::AddToCourt(courtier, realm.m_King);
        EXPECT_TRUE(realm.m_Duke.GetDemesne().GetCourt().empty());
        EXPECT_TRUE(realm.m_King.GetDemesne().GetCourt().empty());
        EXPECT_FALSE(IsListed(realm.m_Count.GetDemesne().GetEmployeesElsewhere(), courtier));
    }
}

TEST(CharacterCourtTest, AWardMovesWithItsGuardian)
{
    CTestRealm realm;
    CCharacter& guardian = realm.MakeCharacter("Guardian");
    CCharacter& ward = realm.MakeCharacter("Ward");
    for (CCharacter* member : {&guardian, &ward})
        member->SetEmployer(realm.m_Count);
    CCharacter::AddToCourt(guardian, realm.m_Duke);
    CCharacter::AddToCourt(ward, realm.m_Count);

    ward.SetGuardian(guardian);
    EXPECT_EQ(&ward.GetHost(), &realm.m_Duke) << "a ward lives at its guardian's court";
    std::vector<CCharacter*> wards;
    guardian.GetWards(wards);
    EXPECT_EQ(wards, std::vector<CCharacter*>{&ward});

    CCharacter::AddToCourt(guardian, realm.m_King);
    EXPECT_EQ(&ward.GetHost(), &realm.m_King);
    EXPECT_TRUE(IsAtCourtOf(ward, realm.m_King));
    EXPECT_TRUE(realm.m_Duke.GetDemesne().GetCourt().empty());
}

TEST(CharacterCourtTest, AGuardianThatCannotServeIsRefused)
{
    CTestRealm realm;
    CCharacter& guardian = realm.MakeCharacter("Guardian");
    CCharacter& ward = realm.MakeCharacter("Ward");
    ward.SetGuardian(ward);
    EXPECT_FALSE(ward.GetRulerData()->m_Guardian->IsValid()) << "nobody is its own guardian";
    guardian.GetRulerData()->m_Flags1 |= RULER1_DEATH_PENDING;
    ward.SetGuardian(guardian);
    EXPECT_FALSE(ward.GetRulerData()->m_Guardian->IsValid()) << "nor is a dying one";
}

TEST(CharacterCourtTest, AnOffmapRulerKeepsItsOwnCourt)
{
    CTestRealm realm;
    realm.m_Count.GetRulerData()->m_Flags4 |= RULER4_OFFMAP_RULER;
    CCharacter::AddToCourt(realm.m_Count, realm.m_Duke);
    EXPECT_EQ(&realm.m_Count.GetHost(), &realm.m_Count);
    EXPECT_TRUE(realm.m_Duke.GetDemesne().GetCourt().empty());
}

}  // namespace
