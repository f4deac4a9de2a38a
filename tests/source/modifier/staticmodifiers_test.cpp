// Tests of the modifier kinds that rules read by number, the static modifiers file with its values, the
// timed modifier list's deferred removal and the holding-type tax kinds.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/modifier/timedmodifier.h"
#include "source/settlement/settlement.h"
#include "tests/support/vfsfixture.h"

namespace {

TEST(ModifierKindNumbersTest, EveryNamedNumberIsTheKindOfItsKey)
{
    const std::pair<int32_t, const char*> cases[] = {
        {MODIFIER_KIND_LEVY_SIZE, "levy_size"},
        {MODIFIER_KIND_GLOBAL_LEVY_SIZE, "global_levy_size"},
        {MODIFIER_KIND_MINIMUM_REVOLT_RISK, "minimum_revolt_risk"},
        {MODIFIER_KIND_LOCAL_REVOLT_RISK, "local_revolt_risk"},
        {MODIFIER_KIND_GLOBAL_REVOLT_RISK, "global_revolt_risk"},
        {MODIFIER_KIND_TAX_INCOME, "tax_income"},
        {MODIFIER_KIND_LOCAL_TAX_MODIFIER, "local_tax_modifier"},
        {MODIFIER_KIND_GLOBAL_TAX_MODIFIER, "global_tax_modifier"},
        {MODIFIER_KIND_CITY_TAX_MODIFIER, "city_tax_modifier"},
        {MODIFIER_KIND_CASTLE_TAX_MODIFIER, "castle_tax_modifier"},
        {MODIFIER_KIND_TEMPLE_TAX_MODIFIER, "temple_tax_modifier"},
        {MODIFIER_KIND_TRIBAL_TAX_MODIFIER, "tribal_tax_modifier"},
        {MODIFIER_KIND_GARRISON_SIZE, "garrison_size"},
        {MODIFIER_KIND_GLOBAL_GARRISON_SIZE, "global_garrison_size"},
        {MODIFIER_KIND_TRADE_ROUTE_VALUE, "trade_route_value"},
        {MODIFIER_KIND_GLOBAL_TRADE_ROUTE_VALUE, "global_trade_route_value"},
        {MODIFIER_KIND_HOSPITAL_TAX_MODIFIER, "hospital_tax_modifier"},
        {MODIFIER_KIND_MULTIPLICATIVE_TRADE_POST_INCOME_MODIFIER, "multiplicative_trade_post_income_modifier"},
    };
    for (const auto& [number, key] : cases)
        EXPECT_EQ(GetKeywordText(GetModifierKind(number).GetKeyId()), key) << number;
}

TEST(HoldingTaxKindTest, EachHoldingTypeRaisesItsProvinceTaxKind)
{
    const std::pair<int32_t, int32_t> cases[] = {
        {HOLDING_CASTLE, MODIFIER_KIND_CASTLE_TAX_MODIFIER},      {HOLDING_CITY, MODIFIER_KIND_CITY_TAX_MODIFIER},
        {HOLDING_TEMPLE, MODIFIER_KIND_TEMPLE_TAX_MODIFIER},      {HOLDING_TRADE_POST, MODIFIER_KIND_CITY_TAX_MODIFIER},
        {HOLDING_FAMILY_PALACE, MODIFIER_KIND_CITY_TAX_MODIFIER}, {HOLDING_TRIBAL, MODIFIER_KIND_TRIBAL_TAX_MODIFIER},
        {HOLDING_NOMAD, MODIFIER_KIND_TRIBAL_TAX_MODIFIER},       {HOLDING_FORT, MODIFIER_KIND_CASTLE_TAX_MODIFIER},
        {HOLDING_HOSPITAL, MODIFIER_KIND_HOSPITAL_TAX_MODIFIER},  {HOLDING_NONE, MODIFIER_KIND_CASTLE_TAX_MODIFIER},
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(HoldingTaxModifierKind(type), kind) << type;
}

class StaticModifierFileTest : public CVirtualFileSystemTest
{
protected:
    void TearDown() override
    {
        CStaticModifierDatabase::Destroy();
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(StaticModifierFileTest, ModifiersReadTheirValuesAndSkipWhatTheyCannotRead)
{
    m_Content.WriteFile("common/static_modifiers.txt",
                        "castle = { tax_income = 4 levy_size = -0.25 icon = 3 }\n"
                        "stray = 5\n"
                        "odd = { tax_income = { 1 } local_tax_modifier = high grain_yield = 0.5 }\n");
    MountAll();
    CStaticModifierDatabase& database = CStaticModifierDatabase::Instance();
    database.Load("common/static_modifiers.txt");
    const CKeyedModifier* castle = database.Find("castle");
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->GetValue(MODIFIER_KIND_TAX_INCOME).GetRaw(), 4000);
    EXPECT_EQ(castle->GetValue(MODIFIER_KIND_LEVY_SIZE).GetRaw(), -250);
    EXPECT_EQ(database.Find("stray"), nullptr);
    const CKeyedModifier* odd = database.Find("odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetValue(MODIFIER_KIND_TAX_INCOME).GetRaw(), 0);
    EXPECT_EQ(odd->GetValue(MODIFIER_KIND_LOCAL_TAX_MODIFIER).GetRaw(), 0);
    ASSERT_EQ(odd->GetDefinedValues().size(), 1u);
    EXPECT_EQ(odd->GetDefinedValues().front().second, 500);
}

TEST_F(StaticModifierFileTest, OnlyYesMakesAModifierMajor)
{
    m_Content.WriteFile("common/static_modifiers.txt", "plague = { major = yes local_revolt_risk = 0.02 }\n"
                                                       "fair = { major = no }\n"
                                                       "odd = { major = perhaps }\n"
                                                       "brace = { major = { yes } tax_income = 1 }\n");
    MountAll();
    CStaticModifierDatabase& database = CStaticModifierDatabase::Instance();
    database.Load("common/static_modifiers.txt");
    const std::pair<const char*, bool> cases[] = {{"plague", true}, {"fair", false}, {"odd", false}, {"brace", false}};
    for (const auto& [key, major] : cases) {
        const CKeyedModifier* modifier = database.Find(key);
        ASSERT_NE(modifier, nullptr) << key;
        EXPECT_EQ(modifier->IsMajor(), major) << key;
    }
    EXPECT_EQ(database.Find("plague")->GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK).GetRaw(), 20);
    EXPECT_EQ(database.Find("brace")->GetValue(MODIFIER_KIND_TAX_INCOME).GetRaw(), 1000)
        << "the block is skipped whole";
}

TEST(TimedModifierRecordsTest, ARebuildDeletesExpiredRecordsAndAddsTheOthersInOrder)
{
    CKeyedModifier lasting("lasting");
    lasting.SetValue(MODIFIER_KIND_TAX_INCOME, CFixedPoint::FromRaw(100));
    CKeyedModifier brief("brief");
    brief.SetValue(MODIFIER_KIND_TAX_INCOME, CFixedPoint::FromRaw(20));
    CKeyedModifier later("later");
    later.SetValue(MODIFIER_KIND_TAX_INCOME, CFixedPoint::FromRaw(3));
    CTimedModifierRecords records;
    records.PushBack(new STimedModifier{&lasting, Date_1_1_1, 0});
    records.PushBack(new STimedModifier{&brief, Date_2_1_1, 7});
    records.PushBack(new STimedModifier{&later, Date_769_1_1, 0});
    CModifier sum;
    AddUnexpiredTimedModifiers(records, sum, Date_769_1_1);
    EXPECT_EQ(sum.GetValue(MODIFIER_KIND_TAX_INCOME).GetRaw(), 103) << "1.1.1 never expires; the date itself is kept";
    EXPECT_EQ(records.GetCount(), 2);
    EXPECT_EQ(FirstTimedModifierOf(records, "brief"), nullptr);
    EXPECT_FALSE(records.IsRemovalDeferred());
    DeleteAllTimedModifiers(records);
    EXPECT_TRUE(records.IsEmpty());
}

TEST(TimedModifierRecordsTest, ARecordTakenOutDuringAnOuterWalkIsOnlyMarkedUntilItsEnd)
{
    CKeyedModifier first("first");
    CKeyedModifier second("second");
    CTimedModifierRecords records;
    records.PushBack(new STimedModifier{&first, Date_2_1_1, 0});
    records.PushBack(new STimedModifier{&second, Date_1_1_1, 7});
    records.BeginWalk();
    CModifier sum;
    AddUnexpiredTimedModifiers(records, sum, Date_769_1_1);
    EXPECT_EQ(records.GetCount(), 2) << "marked, not unlinked";
    EXPECT_TRUE(records.IsRemovalDeferred()) << "the inner rebuild leaves the outer walk open";
    EXPECT_EQ(FirstTimedModifierOf(records, "first"), nullptr) << "a marked record is not found";
    DeleteTimedModifierRecord(records, FirstTimedModifierOf(records, "second"));
    EXPECT_EQ(records.GetCount(), 2);
    records.EndWalk();
    EXPECT_TRUE(records.IsEmpty());
}

}  // namespace
