// Character creation: ages and birth dates, the one seed behind every choice, the trait tries by age,
// castes, and a character made where no province, religion or culture can be found.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

constexpr int32_t CreationTestHoursPerYear = CDate::HoursPerDay * CDate::DaysPerYear;

CDate CreationDate(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}

class CharacterCreationTest : public ::testing::Test
{
protected:
    CharacterCreationTest()
    {
        State().SetDate(CreationDate("1100.6.1"));
        m_Culture.AddNameEntry("Aldric", false);
        m_Culture.AddNameEntry("Beric", false);
        m_Culture.AddNameEntry("Corwen", false);
        m_Culture.AddNameEntry("Elsbet", true);
        m_Culture.AddNameEntry("Maren", true);
        CTraitDatabase::Instance().ReadFile(*TextParser(
            "bold = { personality = yes }\nmeek = { personality = yes }\nsly = { personality = yes }\n"
            "curious = { childhood = yes }\nwilful = { childhood = yes }\n"
            "caste_low = { caste_tier = 1 }\ncaste_mid = { caste_tier = 2 }\ncaste_high = { caste_tier = 3 }\n"));
        CTraitDatabase::Instance().ResolveAll();
        m_SavedDna = NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES;
        m_SavedAdolescent = NDefines::NCharacter::AGE_ADOLESCENT;
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = 11;
    }
    ~CharacterCreationTest() override
    {
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = m_SavedDna;
        NDefines::NCharacter::AGE_ADOLESCENT = m_SavedAdolescent;
    }

    CCurrentGameState& State() { return m_World.m_World.State(); }
    CCharacterManager& Manager() { return State().GetCharacterManager(); }
    CCharacter& Create(CCharacterCreationParams params, int32_t* seed)
    {
        params.seed = seed;
        if (params.culture == nullptr)
            params.culture = &m_Culture;
        return Manager().CreateCharacter(params);
    }
    // The draws the creation of a 15-year-old takes from its seed on 1 January: no day, no attribute, no
    // name (it has one), fertility, health and the trait tries.
    int32_t DrawsOfAFifteenYearOld(int32_t adolescent)
    {
        NDefines::NCharacter::AGE_ADOLESCENT = adolescent;
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = 0;
        CCharacter& character = Manager().NewCharacter();
        character.SetBirthName("Named");
        CCharacterCreationParams params;
        params.age = 15;
        params.randomTraits = true;
        const int32_t start = 777;
        int32_t seed = start;
        params.seed = &seed;
        Manager().CreateCharacter(character, params);
        uint32_t replay = uint32_t(start);
        for (int32_t draws = 0; draws < 50; ++draws) {
            if (int32_t(replay) == seed)
                return draws;
            GameRandom(replay);
        }
        return -1;
    }
    static bool HasTraitKey(const CCharacter& character, const char* key)
    {
        const CTrait& trait = CTraitDatabase::Instance().FindByKey(key);
        return trait.IsValid() && character.HasTrait(trait.GetIndex());
    }

    CTestWorldCharacters m_World;
    CCulture m_Culture{"creation_culture"};
    int32_t m_SavedDna = 0;
    int32_t m_SavedAdolescent = 0;
};

TEST_F(CharacterCreationTest, ARandomAgeIsAYoungWomanOrAMan)
{
    for (int32_t seed = 1; seed < 200; ++seed) {
        for (const bool female : {false, true}) {
            CCharacterCreationParams params;
            params.female = female;
            int32_t state = seed * 7919;
            const CCharacter& made = Create(params, &state);
            if (female) {
                EXPECT_GE(made.GetAge(), 16) << seed;
                EXPECT_LE(made.GetAge(), 24) << seed;
            } else {
                EXPECT_GE(made.GetAge(), 24) << seed;
                EXPECT_LE(made.GetAge(), 39) << seed;
            }
            EXPECT_TRUE(made.IsFemale() == female);
            EXPECT_LE(made.GetBirthDate(), State().GetCurrentDate());
        }
    }
}

TEST_F(CharacterCreationTest, AGivenAgeOnTheFirstOfJanuaryDrawsNoDay)
{
    State().SetDate(CreationDate("1100.1.1"));
    CCharacterCreationParams params;
    params.age = 30;
    const int32_t start = 4242;
    int32_t seed = start;
    const CCharacter& made = Create(params, &seed);
    EXPECT_EQ(made.GetBirthDate().GetHours(), State().GetCurrentDate().GetHours() - 30 * CreationTestHoursPerYear);
    EXPECT_EQ(made.GetAge(), 30);
    // The first draw goes to the first attribute.
    uint32_t expected = uint32_t(start);
    EXPECT_EQ(made.GetBaseAttributes().Get(ATTRIBUTE_MARTIAL), GameRandom(expected) % 10);

    // Later in the year the birthday is drawn between 2 January and today.
    State().SetDate(CreationDate("1100.6.1"));
    for (int32_t attempt = 0; attempt < 20; ++attempt) {
        int32_t other = 99 + attempt;
        const CCharacter& later = Create(params, &other);
        EXPECT_EQ(later.GetAge(), 30);
        EXPECT_GT(later.GetBirthDate(), CreationDate("1070.1.1"));
    }
}

TEST_F(CharacterCreationTest, TheSameSeedMakesTheSameCharacter)
{
    CCharacterCreationParams params;
    params.randomTraits = true;
    params.priest = true;
    int32_t first = 1234;
    int32_t second = 1234;
    const CCharacter& one = Create(params, &first);
    const CCharacter& two = Create(params, &second);
    EXPECT_NE(one.GetId(), two.GetId());
    EXPECT_EQ(first, second);
    EXPECT_EQ(one.GetBirthDate(), two.GetBirthDate());
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        EXPECT_EQ(one.GetBaseAttributes().Get(attribute), two.GetBaseAttributes().Get(attribute)) << attribute;
    EXPECT_EQ(one.GetRulerData()->m_Fertility.GetRaw(), two.GetRulerData()->m_Fertility.GetRaw());
    EXPECT_EQ(one.GetRulerData()->m_Health.GetRaw(), two.GetRulerData()->m_Health.GetRaw());
    EXPECT_FALSE(one.GetBirthName().empty());
    EXPECT_EQ(one.GetBirthName(), two.GetBirthName());
    EXPECT_EQ(one.GetDna().size(), 11u);
    EXPECT_EQ(one.GetDna(), two.GetDna());
    EXPECT_EQ(one.GetTraits(), two.GetTraits());
    EXPECT_FALSE(one.GetTraits().empty());

    // Without a seed the id and the date make one, so the two differ.
    const CCharacter& three = Create(params, nullptr);
    const CCharacter& four = Create(params, nullptr);
    EXPECT_NE(three.GetDna(), four.GetDna());
}

TEST_F(CharacterCreationTest, AFifteenYearOldTriesTwoPersonalityAndTwoChildhoodTraits)
{
    State().SetDate(CreationDate("1100.1.1"));
    EXPECT_EQ(DrawsOfAFifteenYearOld(15), 2 + 2 + 2);
    EXPECT_EQ(DrawsOfAFifteenYearOld(12), 2 + 2 + 2);
    // Below the adolescent age: no personality, (15 - 5) / 2 childhood tries.
    EXPECT_EQ(DrawsOfAFifteenYearOld(16), 2 + 5);
}

TEST_F(CharacterCreationTest, OnlyAReligionWithCastesGivesACaste)
{
    CReligionGroup group("creation_faiths", 0);
    CReligion plain(group, "plain_faith");
    CReligion castes(group, "caste_faith");
    castes.SetSetting(RELIGION_SETTING_castes, true);
    castes.SetSetting(RELIGION_SETTING_caste_opinions, true);
    for (int32_t seed = 1; seed < 30; ++seed) {
        CCharacterCreationParams params;
        params.religion = &plain;
        params.priest = seed % 2 == 0;
        int32_t state = seed;
        const CCharacter& lay = Create(params, &state);
        for (const char* caste : {"caste_low", "caste_mid", "caste_high"})
            EXPECT_FALSE(HasTraitKey(lay, caste)) << seed;
    }
    CCharacterCreationParams priest;
    priest.religion = &castes;
    priest.priest = true;
    int32_t seed = 5;
    EXPECT_TRUE(HasTraitKey(Create(priest, &seed), "caste_high"));
    CCharacterCreationParams soldier;
    soldier.religion = &castes;
    soldier.warrior = true;
    EXPECT_TRUE(HasTraitKey(Create(soldier, &seed), "caste_mid"));
}

TEST_F(CharacterCreationTest, NothingToBeFoundGivesTheNullReligionAndCulture)
{
    CCharacterCreationParams params;
    params.province = 999;
    params.culture = nullptr;
    params.seed = nullptr;
    const CCharacter& made = Manager().CreateCharacter(params);
    EXPECT_FALSE(made.GetReligion().IsValid());
    EXPECT_FALSE(made.GetCulture().IsValid());
    EXPECT_TRUE(made.GetBirthName().empty());
    EXPECT_EQ(Manager().GetLivingCharacters().back(), &made);
}

}  // namespace
