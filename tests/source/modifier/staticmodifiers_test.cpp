// Tests of the modifier kinds that rules read by number, the static modifiers file with its values, the
// timed modifier list's deferred removal and the holding-type tax kinds.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/modifier/timedmodifierlist.h"
#include "source/settlement/settlement.h"
#include "tests/support/vfsfixture.h"

namespace {

TEST(ModifierKindNumbersTest, EveryNamedNumberIsTheKindOfItsKey)
{
    const std::pair<int32_t, const char*> cases[] = {
        {MODIFIER_KIND_LEVY_SIZE, "levy_size"},
        {MODIFIER_KIND_GLOBAL_LEVY_SIZE, "global_levy_size"},
        {MODIFIER_KIND_LOCAL_REVOLT_RISK, "local_revolt_risk"},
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

TEST(TimedModifierListTest, RemovalsWhileWalkingWaitForTheLastWalkToEnd)
{
    CKeyedModifier first("first");
    CKeyedModifier second("second");
    CTimedModifierList list;
    list.Append({&first, Date_1_1_1, false, 0});
    list.Append({&second, Date_2_1_1, false, 7});
    list.BeginWalk();
    list.BeginWalk();
    list.RemoveAt(0);
    EXPECT_EQ(list.GetRecords().size(), 2u);
    EXPECT_EQ(list.Find("first"), nullptr) << "a marked record is not found";
    list.EndWalk();
    EXPECT_EQ(list.GetRecords().size(), 2u);
    list.EndWalk();
    ASSERT_EQ(list.GetRecords().size(), 1u);
    EXPECT_EQ(list.GetRecords().front().flag, 7);
    EXPECT_TRUE(CTimedModifierList::IsExpired(list.GetRecords().front(), Date_769_1_1));
    EXPECT_FALSE(CTimedModifierList::IsExpired({&first, Date_1_1_1, false, 0}, Date_769_1_1)) << "1.1.1 never expires";
}

}  // namespace
