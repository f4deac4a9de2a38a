// Tests of the values of a character that weighted values take by name: the vocabulary's indices, the
// character's values in thousandths, and names the character's values do not hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "source/script/exportedvalue.h"
#include "source/script/modifiedvalue.h"
#include "source/script/scope.h"
#include "tests/support/dates.h"
#include "tests/support/faketriggers.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

TEST(ExportedValueTest, EveryNameHasItsOwnIndexButTheTwoSecondNames)
{
    EXPECT_EQ(CExportedValue::GetGameValueIndex("diplomacy"), 1);
    EXPECT_EQ(CExportedValue::GetGameValueIndex("treasury"), CExportedValue::GetGameValueIndex("wealth"));
    EXPECT_EQ(CExportedValue::GetGameValueIndex("alternate_start_min_value"),
              CExportedValue::GetGameValueIndex("alternate_start_value"));
    for (const char* unknown : {"", "key", "Wealth", "no_such_value"})
        EXPECT_EQ(CExportedValue::GetGameValueIndex(unknown), 0) << unknown;
    std::set<int32_t> indices;
    for (const char* name : {"population", "ruled_years", "holding_garrison", "total_tax_value", "age",
                             "alternate_start_max_value", "num_of_feuds"})
        indices.insert(CExportedValue::GetGameValueIndex(name));
    EXPECT_EQ(indices.size(), 7u);
    EXPECT_EQ(indices.count(0), 0u);
    EXPECT_EQ(CExportedValue::GetGameValueIndex("alternate_start_max_value"), 118);
}

TEST(ExportedValueTest, AWeightedValueAddsTheCharactersValue)
{
    CTestRealm realm;
    CFakeTriggers triggers;
    CCharacter& duke = realm.m_Duke;
    duke.SetAge(30);
    duke.SetBirthDate(DateOf("1040.3.9"));
    realm.MakePerson("Son", false, &duke);
    realm.MakePerson("Daughter", true, &duke).SetDying(true);
    duke.GetRulerData()->m_Money[MONEY_WEALTH] = CFixedPoint64::FromRaw(CFixedPoint64::Scale * 25 / 2);
    duke.GetRulerData()->m_AIPersonality[AI_ZEAL] = 10;
    CCharacter untitled(false, false);
    untitled.AssignNewIdentity();
    const struct
    {
        const char* text;
        CCharacter* character;
        int32_t expected;
    } cases[] = {
        {"value = age", &duke, 30000},
        {"value = age factor = 0.5", &duke, 15000},
        {"value = age max = 5", &duke, 5000},
        {"value = age min = 40", &duke, 40000},
        {"value = num_of_children", &duke, 1000},
        {"value = num_of_duke_titles", &duke, 1000},
        {"value = num_of_vassals", &duke, 1000},
        {"value = treasury", &duke, 12500},
        {"value = wealth factor = 2", &duke, 25000},
        {"value = ai_zeal factor = 0.1", &duke, 1000},
        {"value = year_of_birth factor = 0.001", &duke, 1040},
        {"value = month_of_birth", &duke, 3000},
        // A name the character's values do not hold, an unknown name, and a realm value of no realm add
        // nothing.
        {"value = revolt_risk", &duke, 0},
        {"value = no_such_value", &duke, 0},
        {"value = num_of_duke_titles", &untitled, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        CModifiedValue value;
        auto parser = TextParser(std::string("additive_exported_value_modifier = { ") + test.text + " }");
        while (parser->ReadStatement())
            value.ReadMember(*parser, parser->GetToklhs().GetKind());
        CScope scope;
        scope.SetCharacter(*test.character);
        EXPECT_EQ(value.ComputeFactor(scope).GetRaw(), test.expected);
    }
}

}  // namespace
