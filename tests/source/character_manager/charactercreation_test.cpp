// Character creation: ages and birth dates, the one seed behind every choice, the trait tries by age,
// castes, and a character made where no province, religion or culture can be found.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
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

// A person of the age, born on 1 January, dead the given number of years ago (a negative number: alive).
CCharacter& CreationPerson(CCharacterManager& manager, bool female, int32_t age, int32_t deadYearsAgo)
{
    CCharacter& person = manager.NewCharacter();
    const CDate today = CCharacter::Today();
    const int32_t year = today.GetYear() - age - std::max(0, deadYearsAgo);
    person.SetBirthDate(CreationDate((std::to_string(year) + ".1.1").c_str()));
    if (deadYearsAgo >= 0)
        person.SetDeathDate(CreationDate((std::to_string(today.GetYear() - deadYearsAgo) + ".2.1").c_str()));
    person.SetFemale(female);
    person.SetAge(age);
    manager.AddLivingCharacter(person);
    return person;
}

TEST_F(CharacterCreationTest, AChildIsBornWhileBothParentsCouldHaveOne)
{
    const struct
    {
        const char* name;
        bool female;
        int32_t age;
        int32_t deadYearsAgo;
        int32_t spouseAge;
        int32_t siblingAge;
        int32_t lowest;
        int32_t highest;
    } cases[] = {
        // The window is [min, max): at 17 only a child of 0, which a minimum of 1 closes.
        {"a man of 17", false, 17, -1, -1, -1, 0, 0},
        {"a woman of 17", true, 17, -1, -1, -1, 0, 0},
        {"a man of 16", false, 16, -1, -1, -1, 1, 0},
        {"a man of 17 dead this year", false, 17, 0, -1, -1, 1, 0},
        {"a man of 20 dead last year", false, 20, 1, -1, -1, 2, 3},
        {"a man of 40 with a wife of 20", false, 40, -1, 20, -1, 0, 3},
        {"a woman of 60", true, 60, -1, -1, -1, 15, 43},
        {"a man of 17 with a child of this year", false, 17, -1, -1, 0, 1, 0},
    };
    for (const auto& test : cases) {
        SetSyncRandomSeed(31);
        CCharacter& parent = CreationPerson(Manager(), test.female, test.age, test.deadYearsAgo);
        CCharacter* spouse = nullptr;
        if (test.spouseAge >= 0) {
            spouse = &CreationPerson(Manager(), !test.female, test.spouseAge, -1);
            parent.AddSpouse(*spouse);
            spouse->AddSpouse(parent);
        }
        if (test.siblingAge >= 0) {
            CCharacter& sibling = CreationPerson(Manager(), false, test.siblingAge, -1);
            sibling.SetBirthDate(State().GetCurrentDate());
            sibling.SetParents(parent, GetNullCharacter());
        }
        const size_t children = parent.GetChildren().size();
        const CCharacter* child = Manager().CreateChildFor(parent);
        if (test.lowest > test.highest) {
            EXPECT_EQ(child, nullptr) << test.name;
            EXPECT_EQ(parent.GetChildren().size(), children) << test.name;
            continue;
        }
        ASSERT_NE(child, nullptr) << test.name;
        EXPECT_GE(child->GetAge(), test.lowest) << test.name;
        EXPECT_LE(child->GetAge(), test.highest) << test.name;
        EXPECT_LE(child->GetBirthDate(), State().GetCurrentDate()) << test.name;
        EXPECT_EQ(test.female ? &child->GetMother() : &child->GetFather(), &parent) << test.name;
        if (spouse != nullptr) {
            EXPECT_EQ(&child->GetMother(), spouse) << test.name;
            EXPECT_NE(std::find(spouse->GetChildren().begin(), spouse->GetChildren().end(), child),
                      spouse->GetChildren().end())
                << test.name;
        }
        EXPECT_NE(std::find(parent.GetChildren().begin(), parent.GetChildren().end(), child),
                  parent.GetChildren().end())
            << test.name;
        const auto& living = Manager().GetLivingCharacters();
        EXPECT_NE(std::find(living.begin(), living.end(), child), living.end()) << test.name;
    }
}

TEST_F(CharacterCreationTest, ASpouseIsMadeForOneOldEnoughAndFreeToMarry)
{
    SetSyncRandomSeed(7);
    CCharacter& boy = CreationPerson(Manager(), false, 12, -1);
    Manager().CreateSpouseFor(boy, false);
    EXPECT_TRUE(boy.GetSpouses().empty());

    CCharacter& man = CreationPerson(Manager(), false, 30, -1);
    man.SetCulture(m_Culture);
    Manager().CreateSpouseFor(man, true);
    ASSERT_EQ(man.GetSpouses().size(), 1u);
    const CCharacter& wife = *man.GetSpouses().front();
    EXPECT_TRUE(wife.IsFemale());
    EXPECT_GE(wife.GetAge(), 27);
    EXPECT_LT(wife.GetAge(), 33);
    EXPECT_EQ(&wife.GetCulture(), &m_Culture);
    EXPECT_FALSE(wife.GetBirthName().empty());
    ASSERT_EQ(wife.GetSpouses().size(), 1u);
    EXPECT_EQ(wife.GetSpouses().front(), &man);
    // Married to as many as his faith allows, he takes no other with the test, one more without it.
    Manager().CreateSpouseFor(man, true);
    EXPECT_EQ(man.GetSpouses().size(), 1u);
    Manager().CreateSpouseFor(man, false);
    EXPECT_EQ(man.GetSpouses().size(), 2u);
}

TEST_F(CharacterCreationTest, AFatherIsTwentyYearsOlderAndDeadPastFifty)
{
    const struct
    {
        const char* birth;
        const char* fatherBirth;
        bool dead;
        int32_t fatherAge;
    } cases[] = {
        {"1060.3.1", "1040.3.1", true, 50},
        {"1090.3.1", "1070.3.1", false, 30},
    };
    for (const auto& test : cases) {
        CCharacter& child = Manager().NewCharacter();
        child.SetBirthDate(CreationDate(test.birth));
        child.UpdateAge(State().GetCurrentDate());
        child.SetCulture(m_Culture);
        Manager().AddLivingCharacter(child);
        CCharacter& father = Manager().CreateFatherFor(child);
        EXPECT_EQ(&child.GetFather(), &father) << test.birth;
        EXPECT_EQ(father.GetChildren(), std::vector<CCharacter*>{&child}) << test.birth;
        EXPECT_EQ(father.GetBirthDate(), CreationDate(test.fatherBirth)) << test.birth;
        EXPECT_FALSE(father.IsFemale()) << test.birth;
        EXPECT_EQ(&father.GetCulture(), &m_Culture) << test.birth;
        EXPECT_EQ(father.GetAge(), test.fatherAge) << test.birth;
        const auto& dead = Manager().GetDeadCharacters();
        EXPECT_EQ(std::find(dead.begin(), dead.end(), &father) != dead.end(), test.dead) << test.birth;
        if (test.dead) {
            EXPECT_EQ(father.GetDeathDate(), CreationDate("1090.3.1"));
            EXPECT_EQ(father.GetDeathCause(), int32_t(KW_death_natural));
        }
    }
}

}  // namespace

TEST_F(CharacterCreationTest, AGeneratedChildIsBornLikeAnyOtherChild)
{
    CDynasty& hers = CDynastyDatabase::Instance().CreateDynasty(m_Culture, "Hersline", GetNullReligion());
    CDynasty& his = CDynastyDatabase::Instance().CreateDynasty(m_Culture, "Hisline", GetNullReligion());
    // The house follows the parent the child is made for: hers for a woman, his for a man.
    for (const bool forMother : {true, false}) {
        for (int32_t seed = 1; seed < 12; ++seed) {
            SetSyncRandomSeed(seed);
            CCharacter& mother = CreationPerson(Manager(), true, 40, -1);
            CCharacter& father = CreationPerson(Manager(), false, 42, -1);
            mother.SetCulture(m_Culture);
            father.SetCulture(m_Culture);
            mother.SetDynasty(hers);
            father.SetDynasty(his);
            mother.AddSpouse(father);
            father.AddSpouse(mother);
            CCharacter& parent = forMother ? mother : father;
            const CCharacter* child = Manager().CreateChildFor(parent);
            ASSERT_NE(child, nullptr) << seed;
            EXPECT_EQ(&child->GetDynasty(), forMother ? &hers : &his) << seed;
            EXPECT_EQ(&child->GetMother(), &mother) << seed;
            EXPECT_EQ(&child->GetFather(), &father) << seed;
            EXPECT_FALSE(child->GetBirthName().empty()) << seed;
            const CCharRulerData* ruler = child->GetRulerData();
            ASSERT_NE(ruler, nullptr);
            // Health 4.6 to 5.5, half a point more for a girl; fertility 0.4, 0.5 or 0.6.
            const int32_t health = ruler->m_Health.GetRaw() - (child->IsFemale() ? 500 : 0);
            EXPECT_GE(health, 4600) << seed;
            EXPECT_LE(health, 5500) << seed;
            const int32_t fertility = ruler->m_Fertility.GetRaw();
            EXPECT_TRUE(fertility == 400 || fertility == 500 || fertility == 600) << seed << " " << fertility;
            // Made up, not born of a pregnancy: never a bastard, and the birth day follows the birth date.
            EXPECT_FALSE(HasTraitKey(*child, "bastard")) << seed;
            EXPECT_EQ(ruler->m_BirthDay, uint8_t(child->GetBirthDate().GetDay())) << seed;
            EXPECT_LE(child->GetBirthDate(), State().GetCurrentDate()) << seed;
        }
    }
}
