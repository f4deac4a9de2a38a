// Tests of a character's traits: the list kept once and in display order with its counters, the flags and
// duties that follow a trait in and out, the rules on which traits may be taken, and the base fertility
// and health with the modifiers that add to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/charrulerdata.h"
#include "source/modifier/modifierkind.h"
#include "source/title/jobtitle.h"
#include "source/trait/trait.h"
#include "tests/support/dates.h"
#include "tests/support/fixed.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

// Traits of every kind the rules tell apart, read as the game reads them.
constexpr const char* TraitFile = R"(
edu_envoy = { education = yes diplomacy = 2 }
edu_captain = { education = yes attribute = martial martial = 2 }
curious_child = { childhood = yes }
brave = { personality = yes opposites = { timid } combat_rating = 1 }
timid = { personality = yes }
strong = { personality = yes inherit_chance = 15 martial = 1 }
hunter = { lifestyle = yes }
maimed = { lifestyle = yes incapacitating = yes }
bedridden = { incapacitating = yes health = -1 }
cough = { is_health = yes health = -1 }
plague = { is_epidemic = yes }
commander_a = { leader = yes combat = wedge }
commander_b = { leader = yes combat = rally }
quartermaster = { leader = yes }
hermit = { in_hiding = yes }
wanderer = { pilgrimage = yes }
ageless = { immortal = yes }
undying = { immortal = yes }
watched = { cached = yes }
plain = { }
)";

class CharacterTraitsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CTraitDatabase::Instance().ReadFile(*TextParser(TraitFile));
        CTraitDatabase::Instance().ResolveAll();
        m_World.m_World.State().SetDate(DateOf("1000.1.1"));
    }

    static uint16_t Index(const char* key) { return CTraitDatabase::Instance().FindByKey(key).GetIndex(); }
    static const CTrait& Trait(const char* key) { return CTraitDatabase::Instance().FindByKey(key); }
    static std::vector<std::string> Keys(const CCharacter& character)
    {
        std::vector<std::string> keys;
        for (uint16_t index : character.GetTraits())
            keys.emplace_back(CTraitDatabase::Instance().GetTrait(index).GetKey().c_str());
        return keys;
    }
    CCharacter& Adult(const char* name)
    {
        CCharacter& character = m_World.MakeCharacter(name);
        character.SetAge(30);
        return character;
    }

    CTestWorldCharacters m_World;
};

TEST_F(CharacterTraitsTest, TheListStaysOrderedByDisplayPriorityWithTiesInArrivalOrder)
{
    CCharacter& character = Adult("Orla");
    for (const char* key :
         {"cough", "plague", "brave", "bedridden", "maimed", "plain", "hunter", "commander_a", "timid", "edu_envoy"})
        character.AddTrait(Index(key));
    // Education 1000, leader 975, plain 900, lifestyle 800 (maimed before hunter by arrival; its
    // incapacity does not count), personality 500, health 100, epidemic 90, incapacitating 10.
    EXPECT_EQ(Keys(character), (std::vector<std::string>{"edu_envoy", "commander_a", "plain", "maimed", "hunter",
                                                         "brave", "timid", "cough", "plague", "bedridden"}));
    EXPECT_EQ(&character.GetEducationTrait(), &Trait("edu_envoy"));
}

TEST_F(CharacterTraitsTest, EachTraitCountsInTheFirstCounterThatApplies)
{
    CCharacter& character = Adult("Brennan");
    for (const char* key : {"strong", "brave", "hunter", "cough", "plain"})
        character.AddTrait(Index(key));
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_INHERITABLE), 1) << "strong is inherited before personality";
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_PERSONALITY), 1);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_LIFESTYLE), 1);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_HEALTH), 1);
    character.RemoveTrait(Index("strong"));
    character.RemoveTrait(Index("strong"));
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_INHERITABLE), 0);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_PERSONALITY), 1) << "removing twice takes one count";
}

TEST_F(CharacterTraitsTest, AHeldTraitIsNotListedAgainButItsEffectsRunAgain)
{
    CCharacter& character = Adult("Cadell");
    CJobTitle chancellor("job_chancellor", 1);
    character.AddTrait(Index("bedridden"));
    character.AddTrait(Index("brave"));
    ASSERT_TRUE(character.GetRulerData()->m_Incapacitated);
    const std::vector<uint16_t> traits = character.GetTraits();
    const int32_t personality = character.GetTraitCounter(TRAIT_COUNTER_PERSONALITY);

    character.GetRulerData()->m_Job = &chancellor;
    character.AddTrait(Index("bedridden"));
    character.AddTrait(Index("brave"));
    EXPECT_EQ(character.GetTraits(), traits);
    EXPECT_EQ(character.GetTraitCounter(TRAIT_COUNTER_PERSONALITY), personality);
    EXPECT_FALSE(character.GetJob().IsValid()) << "the incapacitating trait added again takes the job";
}

TEST_F(CharacterTraitsTest, FlagsFollowTheTraitsThatRemain)
{
    CCharacter& character = Adult("Deira");
    CCharRulerData& ruler = *character.GetRulerData();
    character.AddTrait(Index("hermit"));
    character.AddTrait(Index("wanderer"));
    character.AddTrait(Index("maimed"));
    character.AddTrait(Index("bedridden"));
    EXPECT_NE(ruler.m_Flags1 & RULER1_IN_HIDING, 0);
    EXPECT_TRUE(ruler.m_OnPilgrimage);

    character.RemoveTrait(Index("maimed"));
    EXPECT_TRUE(ruler.m_Incapacitated) << "another incapacitating trait remains";
    character.RemoveTrait(Index("bedridden"));
    EXPECT_FALSE(ruler.m_Incapacitated);
    character.RemoveTrait(Index("hermit"));
    character.RemoveTrait(Index("wanderer"));
    EXPECT_EQ(ruler.m_Flags1 & RULER1_IN_HIDING, 0);
    EXPECT_FALSE(ruler.m_OnPilgrimage);
}

TEST_F(CharacterTraitsTest, TheImmortalAgeIsTakenOnceAndKeptWhileAnImmortalTraitRemains)
{
    CCharacter& character = Adult("Eamon");
    character.AddTrait(Index("ageless"));
    EXPECT_EQ(character.GetImmortalAge(), 30);
    character.SetAge(45);
    character.AddTrait(Index("undying"));
    EXPECT_EQ(character.GetImmortalAge(), 30) << "an immortal age once set stays";
    character.RemoveTrait(Index("ageless"));
    EXPECT_EQ(character.GetImmortalAge(), 30);
    character.RemoveTrait(Index("undying"));
    EXPECT_EQ(character.GetImmortalAge(), 0);
}

TEST_F(CharacterTraitsTest, ACachedTraitListsEachHolderOnce)
{
    CCharacter& first = Adult("Fiach");
    CCharacter& second = Adult("Grainne");
    std::vector<int32_t>& holders = CTraitDatabase::Instance().FindMutable("watched")->GetCachedHolders();
    first.AddTrait(Index("watched"));
    first.AddTrait(Index("watched"));
    second.AddTrait(Index("watched"));
    EXPECT_EQ(holders, (std::vector<int32_t>{int32_t(first.GetId()), int32_t(second.GetId())}));
    first.RemoveTrait(Index("watched"));
    EXPECT_EQ(holders, std::vector<int32_t>{int32_t(second.GetId())});
}

TEST_F(CharacterTraitsTest, InvalidTraitsAndInvalidCharactersChangeNothing)
{
    CCharacter& character = Adult("Hywel");
    character.AddTrait(0);
    character.AddTrait(uint16_t(CTraitDatabase::Instance().GetCount()));
    EXPECT_TRUE(character.GetTraits().empty());
    GetNullCharacter().AddTrait(Index("brave"));
    EXPECT_TRUE(GetNullCharacter().GetTraits().empty());
}

TEST_F(CharacterTraitsTest, ModifiersAreRebuiltAtOnceOrMarkedPending)
{
    CCharacter& character = Adult("Ionhar");
    CCharRulerData& ruler = *character.GetRulerData();
    character.RecalculateModifiers();
    const CFixedPoint before = ruler.m_ModifierTotals.GetValue(MODIFIER_KIND_DIPLOMACY);
    character.AddTrait(Index("edu_envoy"), false);
    EXPECT_NE(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);
    EXPECT_EQ(ruler.m_ModifierTotals.GetValue(MODIFIER_KIND_DIPLOMACY), before);
    character.RecalculateModifiers();
    EXPECT_EQ(ruler.m_ModifierTotals.GetValue(MODIFIER_KIND_DIPLOMACY), before + Fixed(2000));
    character.RemoveTrait(Index("edu_envoy"), true);
    EXPECT_EQ(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);
    EXPECT_EQ(ruler.m_ModifierTotals.GetValue(MODIFIER_KIND_DIPLOMACY), before);
}

TEST_F(CharacterTraitsTest, AdmissibilityFollowsHeldTraitsAndAge)
{
    const int32_t adult = CCharacter::GetAdulthoodAge(false);
    const struct
    {
        const char* held;
        int32_t age;
        const char* wanted;
        bool allowed;
    } cases[] = {
        {"", adult, "edu_envoy", true},
        {"edu_envoy", adult, "edu_captain", false},
        {"", adult - 1, "edu_envoy", false},
        {"", adult - 1, "curious_child", true},
        {"", adult, "curious_child", false},
        {"brave", adult, "brave", false},
        {"brave", adult, "timid", false},
        {"timid", adult, "brave", false},
        {"commander_a", adult, "commander_b", false},
        {"commander_a", adult, "quartermaster", true},
        {"edu_captain", adult, "commander_b", true},
        {"hunter", adult, "commander_b", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.held << " at " << test.age << " takes " << test.wanted);
        CCharacter& character = m_World.MakeCharacter("Jorund");
        character.SetAge(test.age);
        if (*test.held != '\0')
            character.AddTrait(Index(test.held));
        EXPECT_EQ(character.CanHaveTrait(Trait(test.wanted)), test.allowed);
    }
}

TEST_F(CharacterTraitsTest, HealthNeverFallsToZeroAndAPositivePenaltyCountsForNothing)
{
    CCharacter& character = Adult("Kenna");
    CCharRulerData& ruler = *character.GetRulerData();
    ruler.m_ModifierTotals.SetValue(MODIFIER_KIND_HEALTH, Fixed(500));
    ruler.m_ModifierTotals.SetValue(MODIFIER_KIND_HEALTH_PENALTY, Fixed(-1000));
    character.SetHealth(Fixed(0));
    EXPECT_EQ(ruler.m_Health, Fixed(1));
    EXPECT_EQ(ruler.m_EffectiveHealth, Fixed(-499));

    const struct
    {
        int32_t penalty;
        int32_t effective;
    } cases[] = {{200, 600}, {-200, 400}, {0, 600}};
    ruler.m_ModifierTotals.SetValue(MODIFIER_KIND_FERTILITY, Fixed(100));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.penalty);
        ruler.m_ModifierTotals.SetValue(MODIFIER_KIND_FERTILITY_PENALTY, Fixed(test.penalty));
        character.SetFertility(Fixed(500));
        EXPECT_EQ(ruler.m_Fertility, Fixed(500));
        EXPECT_EQ(ruler.m_EffectiveFertility, Fixed(test.effective));
    }

    character.ReleaseRulerData();
    character.SetHealth(Fixed(3000));
    character.SetFertility(Fixed(300));
    EXPECT_EQ(character.GetRulerData(), nullptr);
}

}  // namespace
