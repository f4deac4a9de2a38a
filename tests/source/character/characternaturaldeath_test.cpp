// Tests of the monthly natural-death roll: the chance by age between the decade values, the weight of health,
// the crowded-court penalty, and who dies of what.
#include <gtest/gtest.h>

#include <memory>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/religion/religion.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterNaturalDeathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int32_t decade = 0; decade < 11; ++decade)
            m_Saved[decade] = *Decade(decade);
        CTraitDatabase::Instance().ReadFile(*TextParser("sickly = { health = -1 } frail = { health_penalty = -0.5 } "
                                                        "strong = { health = 1 health_penalty = 0.5 }"));
        m_Realm = std::make_unique<CTestWorldCharacters>();
        m_Realm->m_World.State().SetDate(DateOf("1000.1.1"));
    }
    void TearDown() override
    {
        for (int32_t decade = 0; decade < 11; ++decade)
            *Decade(decade) = m_Saved[decade];
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
    }

    static int32_t* Decade(int32_t decade)
    {
        using namespace NDefines::NCharacter;
        int32_t* values[] = {&NATURAL_DEATH_CHANCE_AGE_0,  &NATURAL_DEATH_CHANCE_AGE_10, &NATURAL_DEATH_CHANCE_AGE_20,
                             &NATURAL_DEATH_CHANCE_AGE_30, &NATURAL_DEATH_CHANCE_AGE_40, &NATURAL_DEATH_CHANCE_AGE_50,
                             &NATURAL_DEATH_CHANCE_AGE_60, &NATURAL_DEATH_CHANCE_AGE_70, &NATURAL_DEATH_CHANCE_AGE_80,
                             &NATURAL_DEATH_CHANCE_AGE_90, &NATURAL_DEATH_CHANCE_AGE_100};
        return values[decade];
    }
    CCharacter& Person(int32_t age, int32_t health)
    {
        CCharacter& person = m_Realm->MakePerson("Tove", false);
        person.SetAge(age);
        person.SetBirthDate(DateOf("900.1.1"));
        person.GetRulerData()->m_Health = CFixedPoint::FromRaw(health);
        person.GetRulerData()->m_EffectiveHealth = CFixedPoint::FromRaw(health);
        return person;
    }
    // A death ends the life on today's date and frees the ruler data.
    static bool IsDead(const CCharacter& character)
    {
        return !character.IsAliveNow() && character.GetRulerData() == nullptr;
    }

    int32_t m_Saved[11] = {};
    std::unique_ptr<CTestWorldCharacters> m_Realm;
};

TEST_F(CharacterNaturalDeathTest, TheChanceFollowsAgeBetweenDecadesAndHealth)
{
    *Decade(3) = 10;
    *Decade(4) = 20;
    struct SCase
    {
        int32_t age;
        int32_t health;
        int64_t threshold;
    };
    // At 37 the base is 17,000; below average health adds, above it takes off a tenth per point.
    for (const SCase& test :
         {SCase{37, 5000, 17}, SCase{30, 5000, 10}, SCase{40, 5000, 20}, SCase{37, 4000, 51}, SCase{37, 6000, 15},
          SCase{37, 15000, 0}, SCase{37, 20000, -8},
          // The floors: u x 1500 from two points below average, u x 3000, u x 8000.
          SCase{37, 3000, 3017}, SCase{37, 2000, 9017}, SCase{37, 1000, 32017}, SCase{37, 0, 40017}}) {
        const CCharacter& person = Person(test.age, test.health);
        EXPECT_EQ(person.GetNaturalDeathChance(person.GetNaturalDeathHealth()) / 1000, test.threshold)
            << test.age << " at " << test.health;
    }
    // A child counts 0.75 healthier.
    const CCharacter& child = Person(5, 5000);
    EXPECT_EQ(child.GetNaturalDeathHealth(), 5750);
}

TEST_F(CharacterNaturalDeathTest, TheRollKillsBelowTheThresholdWithItsReason)
{
    CSyncRandomLock unlocked(false);
    // Decade values so high that every roll lies below the threshold.
    for (int32_t decade = 0; decade < 11; ++decade)
        *Decade(decade) = 200000;
    struct SCase
    {
        int32_t age;
        int32_t health;
        const char* trait;
        bool dies;
        int32_t reason;
    };
    for (const SCase& test :
         {SCase{30, 5000, nullptr, false, -1}, SCase{30, 4999, nullptr, true, KW_death_poor_health},
          SCase{40, 5000, nullptr, true, KW_death_poor_health}, SCase{45, 5000, nullptr, true, KW_death_natural},
          SCase{30, 5000, "sickly", true, KW_death_trait}, SCase{30, 5000, "frail", true, KW_death_trait},
          SCase{60, 5000, "strong", true, KW_death_natural}}) {
        CCharacter& person = Person(test.age, test.health);
        if (test.trait != nullptr)
            person.AddTrait(CTraitDatabase::Instance().FindByKey(test.trait).GetIndex());
        // The trait's own health counts in the roll; keep the tested health.
        person.GetRulerData()->m_EffectiveHealth = CFixedPoint::FromRaw(test.health);
        person.CheckNaturalDeath();
        EXPECT_EQ(IsDead(person), test.dies) << test.age << " " << (test.trait != nullptr ? test.trait : "");
        EXPECT_EQ(person.GetDeathCause(), test.reason) << test.age;
        if (test.dies)
            EXPECT_EQ(person.GetDeathDate(), DateOf("1000.1.1"));
    }

    // A prisoner dies in the dungeon at the jailer's hand; an immortal never rolls.
    CCharacter& jailer = Person(40, 5000);
    CCharacter& prisoner = Person(60, 5000);
    prisoner.SetHost(jailer);
    prisoner.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    prisoner.CheckNaturalDeath();
    EXPECT_EQ(prisoner.GetDeathCause(), KW_death_dungeon);
    EXPECT_EQ(prisoner.GetKillerId(), jailer.GetId());
    CCharacter& immortal = Person(90, 0);
    immortal.SetImmortalAge(90);
    immortal.CheckNaturalDeath();
    EXPECT_FALSE(IsDead(immortal));
    CCharacter& offmap = Person(70, 5000);
    offmap.GetRulerData()->m_Flags4 |= RULER4_OFFMAP_RULER;
    offmap.CheckNaturalDeath();
    EXPECT_EQ(offmap.GetDeathCause(), KW_death_offmap);
}

TEST_F(CharacterNaturalDeathTest, AHealthyThirtyYearOldNeverDiesOfARollAndAtHealth15NoOneDoes)
{
    CSyncRandomLock unlocked(false);
    *Decade(3) = 20;
    *Decade(10) = 8160;
    CCharacter& young = Person(30, 5000);
    CCharacter& ancient = Person(110, 15000);
    for (int32_t month = 0; month < 2000; ++month) {
        young.CheckNaturalDeath();
        ancient.CheckNaturalDeath();
    }
    EXPECT_FALSE(IsDead(young));
    EXPECT_FALSE(IsDead(ancient)) << "from 103 on every roll is 0, but nothing lies below a threshold of 0";
    CCharacter& old = Person(110, 5000);
    old.CheckNaturalDeath();
    EXPECT_TRUE(IsDead(old)) << "from 103 on any positive threshold kills";
}

TEST_F(CharacterNaturalDeathTest, IdleStrangersAtACrowdedCourtAreLessHealthy)
{
    CCharacterManager& manager = m_Realm->m_World.State().GetCharacterManager();
    CCharacter& lord = Person(40, 5000);
    lord.SetDynasty(CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Lord", GetNullReligion()));
    CCharacter& stranger = Person(40, 5000);
    stranger.SetEmployer(lord);
    manager.AddLivingCharacter(stranger);
    struct SCase
    {
        int32_t courtiers;
        int64_t health;
    };
    int32_t court = 1;
    for (const SCase& test : {SCase{1, 4000}, SCase{11, 3500}, SCase{21, 3000}, SCase{31, 2000}}) {
        for (; court < test.courtiers; ++court) {
            CCharacter& courtier = Person(20, 5000);
            courtier.SetEmployer(lord);
            manager.AddLivingCharacter(courtier);
        }
        EXPECT_EQ(stranger.GetNaturalDeathHealth(), test.health) << test.courtiers;
    }
    // Family, a spouse or a post make a courtier no stranger.
    stranger.SetMother(lord);
    EXPECT_EQ(stranger.GetNaturalDeathHealth(), 5000);
    stranger.SetMother(GetNullCharacter());
    stranger.SetDynasty(lord.GetDynasty());
    EXPECT_EQ(stranger.GetNaturalDeathHealth(), 5000);
}

}  // namespace
