// Tests of the modifier kinds table, modifier sums with their sources, and the static modifiers with their
// per-point attribute copies.
#include <gtest/gtest.h>

#include <memory>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "tests/support/fixed.h"

namespace {

struct SKindCase
{
    int32_t number;
    const char* key;
    const char* localisationKey;
    bool percent;
    int32_t decimals;
    bool good;
    bool monthly;
};

TEST(ModifierKindTest, TheFixedTableByNumber)
{
    const SKindCase cases[] = {
        {0, "build_cost_modifier", "BUILD_COST", true, 2, false, false},
        {6, "minimum_revolt_risk", "MINIMUM_REVOLT_RISK", false, 2, false, false},
        {40, "monthly_character_wealth", "MONTHLY_CHARACTER_WEALTH", false, 2, true, true},
        {85, "martial", "MARTIAL_MOD", false, 0, true, false},
        {90, "fertility", "FERTILITY_MOD", true, 2, true, false},
        {132, "combat_rating", "MODIFIER_COMBAT_RATING", false, 0, true, false},
        {152, "diplomacy_penalty", "DIPLOMACY_MOD", false, 0, true, false},
        {163, "threat_decay_speed", "THREAT_DECAY_SPEED", true, 2, true, false},
        {190, "court_size_maintenance_cost_modifier", "COURT_SIZE_MAINTENANCE_COST_MODIFIER", true, 2, false, false},
    };
    for (const SKindCase& expected : cases) {
        SCOPED_TRACE(expected.key);
        const CModifierKind& kind = GetModifierKind(expected.number);
        EXPECT_EQ(GetKeywordText(kind.GetKeyId()), expected.key);
        EXPECT_EQ(kind.GetIndex(), expected.number);
        EXPECT_EQ(kind.GetLocalisationKey(), expected.localisationKey);
        EXPECT_EQ(kind.IsShownAsPercent(), expected.percent);
        EXPECT_EQ(kind.GetMaxDecimals(), expected.decimals);
        EXPECT_EQ(kind.IsGood(), expected.good);
        EXPECT_EQ(kind.IsMonthly(), expected.monthly);
        EXPECT_TRUE(kind.ShowsValue());
        EXPECT_FALSE(kind.IsHidden());
        EXPECT_TRUE(kind.IsValid());
    }
    EXPECT_FALSE(GetNullModifierKind().IsValid());
    EXPECT_EQ(GetNullModifierKind().GetLocalisationKey(), "NONE");
    EXPECT_EQ(&GetModifierKind(-1), &GetNullModifierKind());
    EXPECT_EQ(&GetModifierKind(MODIFIER_KIND_COUNT), &GetNullModifierKind());
}

TEST(ModifierKindTest, EveryKeyIsAKeywordOfItsOwn)
{
    for (int32_t number = 0; number < MODIFIER_KIND_COUNT; ++number) {
        const CModifierKind& kind = GetModifierKind(number);
        EXPECT_EQ(FindTokenId(GetKeywordText(kind.GetKeyId())), kind.GetKeyId()) << number;
        for (int32_t other = 0; other < number; ++other)
            EXPECT_NE(GetModifierKind(other).GetKeyId(), kind.GetKeyId()) << number << " " << other;
    }
}

TEST(ModifierTest, AddingSumsValuesAndRecordsNonEmptySources)
{
    CModifier sum;
    EXPECT_TRUE(sum.IsEmpty());

    CKeyedModifier persistent("war");
    persistent.SetValue(MODIFIER_KIND_MARTIAL, Fixed(2000));
    persistent.AddDefinedValue(50000, 500);
    persistent.AddDefinedValue(50000, 250);
    CModifier temporary;
    temporary.SetValue(MODIFIER_KIND_MARTIAL, Fixed(-500));
    CModifier empty;

    sum.Add(persistent);
    sum.Add(temporary);
    sum.Add(empty);
    EXPECT_FALSE(sum.IsEmpty());
    EXPECT_EQ(sum.GetValue(MODIFIER_KIND_MARTIAL), Fixed(1500));
    ASSERT_EQ(sum.GetSources().size(), 2u);
    // Database modifiers are pointed to, temporary ones copied.
    EXPECT_EQ(sum.GetSources()[0], &persistent);
    EXPECT_NE(sum.GetSources()[1], &temporary);
    EXPECT_EQ(sum.GetSources()[1]->GetValue(MODIFIER_KIND_MARTIAL), Fixed(-500));
    // Two pairs of one defined kind merge into one.
    ASSERT_EQ(sum.GetDefinedValues().size(), 1u);
    EXPECT_EQ(sum.GetDefinedValues()[0], CModifier::DefinedValue(50000, 750));

    sum.MultiplyBy(3);
    EXPECT_EQ(sum.GetValue(MODIFIER_KIND_MARTIAL), Fixed(4500));
    EXPECT_EQ(sum.GetDefinedValues()[0].second, 2250);

    sum.Reset();
    EXPECT_TRUE(sum.IsEmpty());
    EXPECT_TRUE(sum.GetSources().empty());
    EXPECT_EQ(sum.GetValue(MODIFIER_KIND_MARTIAL), Fixed(0));
    EXPECT_EQ(sum.GetValue(MODIFIER_KIND_COUNT), Fixed(0));
}

TEST(ModifierTest, SettingAValueReplacesTheEarlierOne)
{
    CModifier modifier;
    modifier.SetValue(4, Fixed(100));
    modifier.SetValue(4, Fixed(200));
    modifier.SetValue(-1, Fixed(300));
    modifier.SetValue(MODIFIER_KIND_COUNT, Fixed(300));
    EXPECT_EQ(modifier.GetValue(4), Fixed(200));
    EXPECT_FALSE(modifier.IsEmpty());
}

TEST(StaticModifierDatabaseTest, FindsTheLatestOfAKeyAndKeepsPerPointAttributeCopies)
{
    CStaticModifierDatabase database;
    auto make = [&database](const char* key, int32_t kind, int32_t value) -> CKeyedModifier& {
        auto modifier = std::make_unique<CKeyedModifier>(key);
        modifier->SetValue(kind, Fixed(value));
        return database.Add(std::move(modifier));
    };
    CKeyedModifier& martial = make("static_martial_mod", MODIFIER_KIND_COMBAT_RATING, 1000);
    make("war", MODIFIER_KIND_MARTIAL, 1000);
    CKeyedModifier& laterWar = make("war", MODIFIER_KIND_MARTIAL, 2000);
    EXPECT_EQ(database.Find("war"), &laterWar);
    EXPECT_EQ(database.Find("wa"), nullptr);

    database.ResolveFixedSlots();
    EXPECT_EQ(database.GetFixed(STATIC_MARTIAL_MOD), &martial);
    EXPECT_EQ(database.GetFixed(STATIC_BASE_VALUES), nullptr);

    std::unique_ptr<CModifier> temporary;
    const CModifier& sixty = database.GetAttributeModifier(ATTRIBUTE_MARTIAL, 60, temporary);
    EXPECT_EQ(temporary, nullptr);
    EXPECT_EQ(sixty.GetValue(MODIFIER_KIND_COMBAT_RATING), Fixed(60000));
    EXPECT_EQ(&database.GetAttributeModifier(ATTRIBUTE_MARTIAL, 60, temporary), &sixty);

    const struct
    {
        int32_t attribute;
        int32_t points;
        int32_t value;
    } temporaries[] = {{ATTRIBUTE_MARTIAL, 61, 61000},
                       {ATTRIBUTE_MARTIAL, 0, 0},
                       {ATTRIBUTE_MARTIAL, -2, -2000},
                       {ATTRIBUTE_DIPLOMACY, 3, 0},
                       {7, 3, 0}};
    for (const auto& expected : temporaries) {
        temporary.reset();
        const CModifier& modifier = database.GetAttributeModifier(expected.attribute, expected.points, temporary);
        ASSERT_NE(temporary, nullptr);
        EXPECT_EQ(&modifier, temporary.get());
        EXPECT_EQ(modifier.GetValue(MODIFIER_KIND_COMBAT_RATING), Fixed(expected.value));
    }
}

}  // namespace
