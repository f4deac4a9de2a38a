// Tests of a character's modifier totals: every source summed in its order and compared with a sum made
// by hand, the difficulty and age modifiers, the derived bonuses, dated modifiers and the AI personality.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/gamesettings.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifierentry.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/jobtitle.h"
#include "source/trait/trait.h"
#include "tests/support/fixed.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"

namespace {

// Modifier kinds the test reads besides the named ones.
constexpr int32_t KIND_GENERAL_OPINION = 105;
constexpr int32_t KIND_CHURCH_OPINION = 106;
constexpr int32_t KIND_PLOT_POWER = 129;

// A modifier of the static database with values {kind, thousandths}.
CKeyedModifier& AddStatic(const char* key, std::initializer_list<std::pair<int32_t, int32_t>> values)
{
    auto modifier = std::make_unique<CKeyedModifier>(key);
    for (const auto& [kind, value] : values)
        modifier->SetValue(kind, Fixed(value));
    return CStaticModifierDatabase::Instance().Add(std::move(modifier));
}

uint16_t AddTrait(const char* key, std::initializer_list<std::pair<int32_t, int32_t>> values)
{
    auto trait = std::make_unique<CTrait>(key);
    for (const auto& [kind, value] : values)
        trait->SetValue(kind, Fixed(value));
    return CTraitDatabase::Instance().Add(std::move(trait)).GetIndex();
}

// The static modifiers every test of this file has.
class CModifierWorld : public CTestWorldCharacters
{
public:
    CModifierWorld()
    {
        AddStatic("base_values", {{MODIFIER_KIND_FERTILITY, 50}, {MODIFIER_KIND_HEALTH, 200}});
        AddStatic("normal_player", {{MODIFIER_KIND_DIPLOMACY, 2000}});
        AddStatic("normal_ai", {{MODIFIER_KIND_DIPLOMACY, -1000}});
        AddStatic("very_hard_player", {{KIND_PLOT_POWER, 1}});
        AddStatic("very_hard_ai", {{KIND_PLOT_POWER, 2}});
        AddStatic("age_child", {{KIND_CHURCH_OPINION, 1}});
        AddStatic("age_teen", {{KIND_CHURCH_OPINION, 2}});
        AddStatic("age_young", {{KIND_CHURCH_OPINION, 3}});
        AddStatic("age_adult", {{MODIFIER_KIND_HEALTH, 300}});
        AddStatic("age_old", {{KIND_CHURCH_OPINION, 5}});
        AddStatic("age_very_old", {{KIND_CHURCH_OPINION, 6}});
        AddStatic("static_diplomacy_mod", {{KIND_GENERAL_OPINION, 1000}});
        AddStatic("static_martial_mod", {{MODIFIER_KIND_COMBAT_RATING, 2000}});
        AddStatic("static_intrigue_mod", {{KIND_PLOT_POWER, 10}});
        AddStatic("static_learning_mod", {{KIND_CHURCH_OPINION, 1000}});
        AddStatic("victory", {{MODIFIER_KIND_MARTIAL, 1000}});
        AddStatic("blessed", {{MODIFIER_KIND_LEARNING, 2000}});
        AddStatic("marker", {});
        CStaticModifierDatabase::Instance().ResolveFixedSlots();
        m_World.State().SetDate(Date_867_1_1);
    }
};

TEST(CharacterModifiersTest, TotalsAreTheSumOfEverySourceComputedByHand)
{
    // Like the databases of the game, the records the totals point to outlive the characters.
    CReligion religion(GetNullReligionGroup(), "orthodox");
    religion.AccessCharacterModifier().SetValue(MODIFIER_KIND_LEARNING, Fixed(1000));
    CCulture culture("norse");
    culture.AccessModifier().SetValue(MODIFIER_KIND_STEWARDSHIP, Fixed(1000));
    CGovernment government("feudal_government");
    government.AccessModifier().SetValue(MODIFIER_KIND_INTRIGUE, Fixed(1000));
    government.AccessModifier().SetValue(MODIFIER_KIND_FERTILITY_PENALTY, Fixed(200));
    CDynasty dynasty("Varrow");
    auto fertile = std::make_unique<CKeyedModifier>("fertile_line");
    fertile->SetValue(MODIFIER_KIND_FERTILITY, Fixed(100));
    dynasty.AppendModifier(std::move(fertile));
    CJobTitle marshalJob("job_marshal", 1);
    marshalJob.SetAttribute(ATTRIBUTE_MARTIAL);
    CJobTitle honorary("job_honorary", 2);
    CModifierWorld world;
    const uint16_t brave = AddTrait("brave", {{MODIFIER_KIND_MARTIAL, 2000}, {MODIFIER_KIND_COMBAT_RATING, 5000}});
    const uint16_t sickly = AddTrait("sickly", {{MODIFIER_KIND_HEALTH, -1000}, {MODIFIER_KIND_HEALTH_PENALTY, -400}});
    const uint16_t plain = AddTrait("plain", {});

    CCharacter& ruler = world.MakeCharacter("Ruler");
    const int32_t base[ATTRIBUTE_COUNT] = {3, 4, 2, 1, 0};
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        ruler.AccessBaseAttributes().Set(attribute, base[attribute]);
    ruler.SetAge(35);
    ruler.SetReligion(religion);
    ruler.SetCulture(culture);
    ruler.SetGovernment(government);
    ruler.SetDynasty(dynasty);
    for (uint16_t trait : {brave, sickly, plain})
        ruler.AddTrait(trait);
    for (int32_t entry = 0; entry < 3; ++entry)
        ruler.AddCharacterModifier("victory", 100, false, false, true);
    ruler.AddCharacterModifier("blessed", -1, false, false, true);
    ruler.AddCharacterModifier("marker", -1, false, false, true);
    ruler.AddCharacterModifier("marker", -1, false, false, true);
    world.MakeTitle("c_home", ruler);
    world.MakeTitle("b_home", ruler);
    // A first county re-chooses the government; the hand-made one is set again.
    ruler.SetGovernment(government);
    ruler.GetRealmBlock()->m_LevyToSuzerain = 200;

    CCharacter& marshal = world.MakeCharacter("Marshal");
    marshal.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 6);
    marshal.GetRulerData()->m_Job = &marshalJob;
    CCharacter& courtier = world.MakeCharacter("Courtier");
    courtier.GetRulerData()->m_Job = &honorary;
    CCharacter& idle = world.MakeCharacter("Idle");
    for (CCharacter* seat : {&marshal, &courtier, &idle})
        ruler.EnsureDemesne().AccessCouncillors().push_back(seat);

    CCharacter& spouse = world.MakeCharacter("Spouse");
    spouse.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 9);
    spouse.AccessBaseAttributes().Set(ATTRIBUTE_DIPLOMACY, 5);
    ruler.AddSpouse(spouse);

    ruler.RecalculateModifiers();
    const CCharRulerData& data = *ruler.GetRulerData();

    // Before the attribute step: martial 2 (brave) + 3 (three victories in one copy); diplomacy -1 (AI);
    // stewardship +1 (culture), intrigue +1 (government), learning 2 (blessed) + 1 (religion).
    // Attributes then: diplomacy 3 - 1 + 2 (spouse 5 / 2) = 4; martial 4 + 5 + 4 (spouse 9 / 2) + 6 (the
    // marshal's council seat) = 19; stewardship 3; intrigue 2; learning 3.
    std::array<int32_t, MODIFIER_KIND_COUNT> expected{};
    expected[MODIFIER_KIND_MARTIAL] = 2000 + 3000;
    expected[MODIFIER_KIND_DIPLOMACY] = -1000;
    expected[MODIFIER_KIND_STEWARDSHIP] = 1000;
    expected[MODIFIER_KIND_INTRIGUE] = 1000;
    expected[MODIFIER_KIND_LEARNING] = 2000 + 1000;
    expected[MODIFIER_KIND_COMBAT_RATING] = 5000 + 19 * 2000;
    expected[KIND_GENERAL_OPINION] = 4 * 1000;
    expected[KIND_PLOT_POWER] = 2 * 10;
    expected[KIND_CHURCH_OPINION] = 3 * 1000;
    expected[MODIFIER_KIND_HEALTH] = 200 - 1000 + 300;
    expected[MODIFIER_KIND_HEALTH_PENALTY] = -400;
    expected[MODIFIER_KIND_FERTILITY] = 50 + 100;
    expected[MODIFIER_KIND_FERTILITY_PENALTY] = 200;
    expected[MODIFIER_KIND_LEVY_REINFORCE_RATE] = -200;
    for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind)
        EXPECT_EQ(data.m_ModifierTotals.GetValue(kind), Fixed(expected[size_t(kind)])) << kind;

    // base_values, normal_ai, brave, sickly, the victories' copy, blessed, religion, culture, government,
    // age_adult, the levy reinforcement, then diplomacy x 4, martial x 19, intrigue x 2, learning x 3 (no
    // stewardship modifier exists), and the dynasty's.
    const std::vector<CModifier*>& sources = data.m_ModifierTotals.GetSources();
    ASSERT_EQ(sources.size(), 16u);
    const CStaticModifierDatabase& statics = CStaticModifierDatabase::Instance();
    EXPECT_EQ(sources[0], statics.Find("base_values"));
    EXPECT_EQ(sources[2], &CTraitDatabase::Instance().GetTrait(brave));
    EXPECT_EQ(sources[4]->GetValue(MODIFIER_KIND_MARTIAL), Fixed(3000));
    EXPECT_EQ(sources[10]->GetName(), "MODIFIER_LEVY_REINFORCEMENT_TO_SUZERAIN");
    EXPECT_EQ(sources[12]->GetValue(MODIFIER_KIND_COMBAT_RATING), Fixed(19 * 2000));
    EXPECT_EQ(sources[15], dynasty.GetModifiers()[0].get());

    EXPECT_EQ(data.m_ExtraBonus.Get(ATTRIBUTE_MARTIAL), 6);
    EXPECT_EQ(data.m_ExtraBonus.Get(ATTRIBUTE_DIPLOMACY), 0);
    EXPECT_EQ(data.m_SpouseBonus.Get(ATTRIBUTE_MARTIAL), 4);
    EXPECT_EQ(data.m_SpouseBonus.Get(ATTRIBUTE_DIPLOMACY), 2);
    // A positive penalty is ignored, a negative one counts.
    EXPECT_EQ(data.m_EffectiveFertility, Fixed(500 + 150));
    EXPECT_EQ(data.m_EffectiveHealth, Fixed(5000 - 500 - 400));
    EXPECT_EQ(ruler.GetAttribute(ATTRIBUTE_MARTIAL), 19);

    // A rebuild from the same sources gives the same totals.
    ruler.RecalculateModifiers();
    EXPECT_EQ(data.m_ModifierTotals.GetValue(MODIFIER_KIND_COMBAT_RATING), Fixed(43000));
    EXPECT_EQ(data.m_ModifierTotals.GetSources().size(), 16u);
}

TEST(CharacterModifiersTest, DifficultyModifierByLevelAndSide)
{
    CModifierWorld world;
    CCharacter& ruler = world.MakeCharacter("Ruler");
    CCharacter& spouse = world.MakeCharacter("Spouse");
    ruler.SetAge(35);
    const CModifier& totals = ruler.GetRulerData()->m_ModifierTotals;
    auto difficultyValues = [&]() {
        ruler.RecalculateModifiers();
        return std::make_pair(totals.GetValue(MODIFIER_KIND_DIPLOMACY).GetRaw(),
                              totals.GetValue(KIND_PLOT_POWER).GetRaw());
    };
    CGameSettings& settings = *CGameSettings::Instance();
    EXPECT_EQ(difficultyValues(), std::make_pair(-1000, 0));
    settings.SetDifficulty(DIFFICULTY_VERY_HARD);
    EXPECT_EQ(difficultyValues(), std::make_pair(0, 2));
    // Married to a human: on the player's side.
    ruler.AddSpouse(spouse);
    spouse.SetPlayer(true);
    EXPECT_EQ(difficultyValues(), std::make_pair(0, 1));
    // A level without a modifier of its own takes the normal one.
    settings.SetDifficulty(7);
    EXPECT_EQ(difficultyValues(), std::make_pair(2000, 0));
    settings.SetDifficulty(DIFFICULTY_NORMAL);
    // Named in the succession of a human's title.
    spouse.SetPlayer(false);
    CCharacter& king = world.MakeCharacter("King");
    king.SetPlayer(true);
    ruler.GetRulerData()->m_TitleLinks.push_back(&world.MakeTitle("k_realm", king));
    EXPECT_EQ(difficultyValues(), std::make_pair(2000, 0));
}

TEST(CharacterModifiersTest, AgeModifierByAgeAndSex)
{
    CModifierWorld world;
    const struct
    {
        int32_t age;
        bool female;
        int32_t churchOpinion;
    } cases[] = {{15, true, 1},  {16, true, 2},  {17, true, 2}, {19, false, 2}, {20, false, 3},
                 {30, false, 0}, {50, false, 5}, {69, true, 5}, {70, false, 6}};
    CCharacter& character = world.MakeCharacter("Aged");
    for (const auto& expected : cases) {
        character.SetAge(expected.age);
        character.SetFemale(expected.female);
        character.RecalculateModifiers();
        EXPECT_EQ(character.GetRulerData()->m_ModifierTotals.GetValue(KIND_CHURCH_OPINION).GetRaw(),
                  expected.churchOpinion)
            << expected.age;
    }
    character.SetAge(70);
    character.SetImmortalAge(40);
    character.RecalculateModifiers();
    EXPECT_EQ(character.GetRulerData()->m_ModifierTotals.GetValue(KIND_CHURCH_OPINION).GetRaw(), 0);
}

TEST(CharacterModifiersTest, ABaronyRulerWithoutFamilyPalaceGetsItsOwnValuesAsExtraBonus)
{
    CModifierWorld world;
    CCharacter& baron = world.MakeCharacter("Baron");
    baron.SetAge(35);
    baron.AccessBaseAttributes().Set(ATTRIBUTE_LEARNING, 7);
    world.MakeTitle("b_tower", baron);
    baron.RecalculateModifiers();
    EXPECT_EQ(baron.GetRulerData()->m_ExtraBonus.Get(ATTRIBUTE_LEARNING), 7);
    EXPECT_EQ(baron.GetAttribute(ATTRIBUTE_LEARNING), 14);
    // learning 14 x 1000 church opinion from the attribute modifier.
    EXPECT_EQ(baron.GetRulerData()->m_ModifierTotals.GetValue(KIND_CHURCH_OPINION), Fixed(14000));

    // A spouse with a negative natural value gives no spouse bonus.
    CCharacter& spouse = world.MakeCharacter("Spouse");
    spouse.GetRulerData()->m_ModifierTotals.SetValue(MODIFIER_KIND_INTRIGUE, Fixed(-5000));
    baron.AddSpouse(spouse);
    baron.RecalculateModifiers();
    EXPECT_EQ(baron.GetRulerData()->m_SpouseBonus.Get(ATTRIBUTE_INTRIGUE), 0);
}

TEST(CharacterModifiersTest, DatedModifiersAreAddedMovedAndRemoved)
{
    CModifierWorld world;
    CLogCapture log;
    CCharacter& character = world.MakeCharacter("Aldric");
    const CKeyedModifier& victory = *CStaticModifierDatabase::Instance().Find("victory");
    const CKeyedModifier& marker = *CStaticModifierDatabase::Instance().Find("marker");
    CCharRulerData& ruler = *character.GetRulerData();

    character.AddCharacterModifier("victory", -1, true, false, false);
    ASSERT_EQ(ruler.m_DatedModifiers.size(), 1u);
    EXPECT_EQ(ruler.m_DatedModifiers[0]->GetExpiry(), Date_1_1_1);
    EXPECT_TRUE(ruler.m_DatedModifiers[0]->IsHidden());
    EXPECT_NE(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);
    character.AddCharacterModifier("victory", 10, false, true, false);
    ASSERT_EQ(ruler.m_DatedModifiers.size(), 1u);
    EXPECT_EQ(ruler.m_DatedModifiers[0]->GetExpiry(), CDate::FromHours(Date_867_1_1.GetHours() + 240));
    EXPECT_TRUE(ruler.m_DatedModifiers[0]->IsHidden());
    EXPECT_FALSE(ruler.m_DatedModifiers[0]->IsInherited());

    EXPECT_TRUE(character.RecalculateModifiersIfDirty());
    EXPECT_FALSE(character.RecalculateModifiersIfDirty());
    EXPECT_EQ(ruler.m_ModifierTotals.GetValue(MODIFIER_KIND_MARTIAL), Fixed(1000));

    character.AddCharacterModifier("victory", 5, false, false, true);
    character.AddCharacterModifier("marker", 5, false, false, true);
    EXPECT_EQ(character.CountCharacterModifier(victory), 2);
    EXPECT_EQ(character.FindCharacterModifierByName("marker")->GetExpiry(),
              CDate::FromHours(Date_867_1_1.GetHours() + 120));
    EXPECT_EQ(character.FindCharacterModifierByName("marke"), nullptr);
    character.RecalculateModifiers();
    character.RemoveCharacterModifier(marker);
    EXPECT_EQ(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);
    character.RemoveCharacterModifier(victory);
    EXPECT_FALSE(character.HasCharacterModifier(victory));
    EXPECT_TRUE(ruler.m_DatedModifiers.empty());
    EXPECT_NE(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);

    EXPECT_TRUE(log.Lines().empty());
    character.AddCharacterModifier("no_such_modifier", 5, false, false, false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, LOG_ERROR);
    EXPECT_EQ(log.Lines()[0].text, "Trying to add non-existent modifier no_such_modifier to character (ID: 1 )");

    CCharacter unruled(false, false);
    unruled.AddCharacterModifier("victory", 5, false, false, false);
    EXPECT_EQ(unruled.GetRulerData(), nullptr);
    EXPECT_FALSE(unruled.RecalculateModifiersIfDirty());
    EXPECT_NE(unruled.GetRulerData(), nullptr);
}

TEST(CharacterModifiersTest, PersonalityFromTheTraitsOfTheCharacterOrItsRegent)
{
    CModifierWorld world;
    auto trait = [](const char* key, int32_t ambition, int32_t rationality) {
        auto made = std::make_unique<CTrait>(key);
        made->SetAIValue(TRAIT_AI_AMBITION, ambition);
        made->SetAIValue(TRAIT_AI_RATIONALITY, rationality);
        return CTraitDatabase::Instance().Add(std::move(made)).GetIndex();
    };
    const uint16_t proud = trait("proud", 80, 50);
    const uint16_t greedy = trait("greedy", 40, -90);
    CCharacter& character = world.MakeCharacter("Aldric");
    character.AddTrait(proud);
    EXPECT_EQ(character.GetAIAmbition(), 80);
    EXPECT_EQ(character.GetRationalityBonus(), Fixed(500));
    EXPECT_EQ(character.GetIrrationalityMalus(), Fixed(0));
    character.AddTrait(greedy);
    EXPECT_EQ(character.GetAIAmbition(), 100);
    EXPECT_EQ(character.GetAmbitionBonus(), Fixed(1000));
    EXPECT_EQ(character.GetIrrationalityMalus(), Fixed(400));
    EXPECT_EQ(character.GetRationalityBonus(), Fixed(0));

    CCharacter& regent = world.MakeCharacter("Regent");
    character.SetRegent(regent);
    character.UpdateAIPersonality();
    EXPECT_EQ(character.GetAIAmbition(), 0);
    EXPECT_EQ(character.GetAmbitionMalus(), Fixed(0));

    CCharacter unruled(false, false);
    EXPECT_EQ(unruled.GetAmbitionBonus(), Fixed(0));
}

TEST(CharacterModifiersTest, AIDecisionsArePendingOnlyForCharactersOfTheAI)
{
    CModifierWorld world;
    CCharacter& character = world.MakeCharacter("Aldric");
    EXPECT_FALSE(character.AreAIDecisionsPending());
    character.SetAIDecisionsPending(true);
    EXPECT_TRUE(character.AreAIDecisionsPending());
    character.SetPlayer(true);
    EXPECT_FALSE(character.AreAIDecisionsPending());
}

}  // namespace
