// Tests of weighted values: the base keys of both forms, guards, the order and the stop of the modifiers,
// the chance per period, and scripted score values taken over by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/script/modifiedvalue.h"
#include "source/script/scope.h"
#include "source/script/scriptedscorevaluedatabase.h"
#include "source/script/valuemodifier.h"
#include "tests/support/faketriggers.h"
#include "tests/support/textparser.h"

namespace {

// Reads the statements of the text into the value; the error messages of the top level.
std::vector<std::string> ReadWeightedValue(CModifiedValue& value, const std::string& text)
{
    auto parser = TextParser(text);
    while (parser->ReadStatement())
        value.ReadMember(*parser, parser->GetToklhs().GetKind());
    std::vector<std::string> errors;
    for (const CParseError& error : parser->GetErrors())
        errors.push_back(error.GetMessage());
    return errors;
}

struct SFactorCase
{
    const char* name;
    const char* text;
    int32_t expected;
    // The probe conditions the run evaluates, in order.
    std::vector<int32_t> probes;
};

class WeightedValueFactorTest : public testing::TestWithParam<SFactorCase>
{
protected:
    CFakeTriggers m_Triggers;
};

TEST_P(WeightedValueFactorTest, ComputesTheIntegerForm)
{
    const SFactorCase& test = GetParam();
    CMeanTimeToHappen value;
    EXPECT_TRUE(ReadWeightedValue(value, test.text).empty());
    EXPECT_EQ(value.ComputeFactor(CScope()).GetRaw(), test.expected);
    EXPECT_EQ(m_Triggers.m_Probes, test.probes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightedValueFactorTest,
    testing::Values(
        SFactorCase{"FactorOne", "factor = 1", 1000, {}}, SFactorCase{"HalfFactorIsABaseOfZero", "factor = 0.5", 0, {}},
        SFactorCase{"HalfFactorRaisedByAnAddition", "factor = 0.5 additive_modifier = { value = 0.25 }", 250, {}},
        SFactorCase{"Months", "months = 12", 360000, {}}, SFactorCase{"Years", "years = 2", 730000, {}},
        SFactorCase{"LastBaseKeyWins", "years = 2 days = 3", 3000, {}},
        SFactorCase{
            "FailingGuard", "factor = 5 trigger = { holds = no } additive_modifier = { value = 1 probe = 1 }", 0, {}},
        SFactorCase{"GuardsAddUp", "factor = 5 trigger = { holds = yes } trigger = { holds = no }", 0, {}},
        SFactorCase{"PassingGuard", "factor = 5 trigger = { holds = yes probe = 9 }", 5000, {9}},
        SFactorCase{"FailingModifierIsSkipped",
                    "factor = 3 modifier = { factor = 2 holds = no } modifier = { factor = 2 }",
                    6000,
                    {}},
        SFactorCase{"ZeroFactorStopsButTheLaterAdditionWentFirst",
                    "factor = 10 modifier = { factor = 0 probe = 1 } additive_modifier = { value = 3 probe = 2 } "
                    "mult_modifier = { factor = 2 probe = 3 }",
                    0,
                    {2, 1}},
        SFactorCase{"DoublingZeroStopsAtOnce",
                    "factor = 0 modifier = { factor = 2 probe = 1 } modifier = { factor = 2 probe = 2 }",
                    0,
                    {1}},
        SFactorCase{"DoublingANegativeStopsAtOnce",
                    "factor = -1 modifier = { factor = 2 probe = 1 } modifier = { factor = 2 probe = 2 }",
                    -2000,
                    {1}},
        SFactorCase{
            "AdditionsInReverseFileOrder",
            "factor = 1 additive_modifier = { value = 1 probe = 1 } additive_modifier = { value = 2 probe = 2 }",
            4000,
            {2, 1}},
        SFactorCase{"AdditionsBeforeMultiplications",
                    "factor = 1 modifier = { factor = 3 probe = 1 } additive_modifier = { value = 1 probe = 2 }",
                    6000,
                    {2, 1}},
        SFactorCase{"RealmSizeOfNobodyAddsNothing",
                    "factor = 1 additive_realm_size_modifier = { factor = 1 balance = 10 }",
                    1000,
                    {}}),
    [](const testing::TestParamInfo<SFactorCase>& info) { return info.param.name; });

struct SChanceCase
{
    const char* name;
    const char* text;
    int32_t days;
    int32_t expected;
};

class WeightedValueChanceTest : public testing::TestWithParam<SChanceCase>
{
protected:
    CFakeTriggers m_Triggers;
};

TEST_P(WeightedValueChanceTest, GivesTheChancePerPeriodInMillionths)
{
    const SChanceCase& test = GetParam();
    CMeanTimeToHappen value;
    ASSERT_TRUE(ReadWeightedValue(value, test.text).empty());
    EXPECT_EQ(value.GetChancePerPeriod(CScope(), test.days), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightedValueChanceTest,
    testing::Values(SChanceCase{"OneDay", "days = 1", 30, 1000000},
                    SChanceCase{"LessThanADay", "days = 0", 30, 1000000},
                    SChanceCase{"HundredDaysOverTwenty", "days = 100", 20, 200000},
                    SChanceCase{"FailingGuard", "days = 100 trigger = { holds = no }", 20, 0},
                    SChanceCase{"PushedBelowZero", "days = 10 additive_modifier = { value = -20 }", 20, 1},
                    SChanceCase{"NegativeFromAZeroBase", "days = 0 additive_modifier = { value = -5 }", 20, 1000000},
                    SChanceCase{"CappedAtCertainty", "days = 10", 400, 1000000},
                    SChanceCase{"LongMeanTime", "years = 20", 1, 136}),
    [](const testing::TestParamInfo<SChanceCase>& info) { return info.param.name; });

struct SFloatCase
{
    const char* name;
    const char* text;
    float expected;
    bool expectError;
};

class WeightedFloatValueTest : public testing::TestWithParam<SFloatCase>
{
protected:
    CFakeTriggers m_Triggers;
};

TEST_P(WeightedFloatValueTest, ComputesTheFloatForm)
{
    const SFloatCase& test = GetParam();
    CModifiedFloatValue value;
    EXPECT_EQ(!ReadWeightedValue(value, test.text).empty(), test.expectError);
    EXPECT_FLOAT_EQ(value.Compute(CScope()), test.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeightedFloatValueTest,
    testing::Values(SFloatCase{"DefaultBase", "", 1.0f, false}, SFloatCase{"HalfFactor", "factor = 0.5", 0.5f, false},
                    SFloatCase{"Multiplied", "value = 2 modifier = { factor = 1.5 }", 3.0f, false},
                    SFloatCase{"Added", "value = 2 additive_modifier = { value = 0.25 }", 2.25f, false},
                    SFloatCase{"FailingGuard", "value = 2 trigger = { holds = no }", 0.0f, false},
                    SFloatCase{"DaysIsNoBaseKey", "days = 3", 1.0f, true},
                    SFloatCase{"MalformedBaseStays", "value = many", 1.0f, true}),
    [](const testing::TestParamInfo<SFloatCase>& info) { return info.param.name; });

class ScoreValueTest : public testing::Test
{
protected:
    ScoreValueTest() { CScriptedScoreValueDatabase::Instance().Clear(); }
    ~ScoreValueTest() override { CScriptedScoreValueDatabase::Instance().Clear(); }

    CFakeTriggers m_Triggers;
};

TEST_F(ScoreValueTest, AnUnknownNameIsReportedAndChangesNothing)
{
    CMeanTimeToHappen value;
    const std::vector<std::string> errors = ReadWeightedValue(value, "factor = 2 no_such_score = yes days = 3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Unexpected");
    EXPECT_TRUE(value.GetModifiers().empty());
    EXPECT_EQ(value.GetGuard().GetChildCount(), 0);
    EXPECT_EQ(value.ComputeFactor(CScope()).GetRaw(), 3000);
}

TEST_F(ScoreValueTest, AKnownNameAddsItsModifiersAndConditions)
{
    auto parser = TextParser("my_score = { additive_modifier = { value = 2 } modifier = { factor = 3 } "
                             "trigger = { probe = 7 } }");
    CScriptedScoreValueDatabase::Instance().ReadEntries(*parser);
    ASSERT_NE(CScriptedScoreValueDatabase::Instance().FindScoreValue("my_score"), nullptr);
    CMeanTimeToHappen value;
    EXPECT_TRUE(ReadWeightedValue(value, "factor = 1 additive_modifier = { value = 1 } my_score = yes").empty());
    EXPECT_EQ(value.GetModifiers().size(), 3u);
    EXPECT_EQ(value.GetGuard().GetChildCount(), 1);
    // (1 + 2 + 1) x 3, the score value's addition placed in front of the value's own.
    EXPECT_EQ(value.ComputeFactor(CScope()).GetRaw(), 12000);
    EXPECT_EQ(m_Triggers.m_Probes, (std::vector<int32_t>{7}));
    EXPECT_TRUE(IsModifiedValueKey(-1, "my_score"));
    EXPECT_FALSE(IsModifiedValueKey(-1, "other_score"));
}

TEST_F(ScoreValueTest, TheIntegerTooltipShowsTheFailedGuardInsteadOfTheModifiers)
{
    CMeanTimeToHappen value;
    ASSERT_TRUE(ReadWeightedValue(value, "days = 5 trigger = { holds = no } modifier = { factor = 2 }").empty());
    EXPECT_EQ(value.GetTooltip(CScope(), 0), " fails");
    CMeanTimeToHappen empty(0);
    EXPECT_EQ(empty.GetTooltip(CScope(), 0), "");
}

TEST_F(ScoreValueTest, TheDebugListingMarksEachModifier)
{
    CMeanTimeToHappen value;
    ASSERT_TRUE(
        ReadWeightedValue(value, "days = 5 modifier = { factor = 2 holds = no } additive_modifier = { value = 1 }")
            .empty());
    EXPECT_EQ(value.GetDebugText(CScope()),
              " \xA7G0:\xA7! Additive: 1.000000\n \xA7R1:\xA7! Multiplicative: 2.000000.1\n");
}

}  // namespace
