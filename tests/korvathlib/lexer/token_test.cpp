// Tests of the token text conversions: yes/no and the fixed-point forms.
#include <gtest/gtest.h>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/lexer/token.h"

namespace {

TEST(TokenConversionTest, BooleansInAnyLetterCase)
{
    const struct
    {
        const char* text;
        bool converts;
        bool value;
    } cases[] = {{"yes", true, true},  {"YES", true, true},    {"No", true, false}, {"true", false, false},
                 {"ye", false, false}, {"yess", false, false}, {"", false, false},  {"n\x0f", false, false}};
    for (const auto& c : cases) {
        bool value = !c.value;
        EXPECT_EQ(CToken(CString(c.text)).GetBool(value), c.converts) << c.text;
        EXPECT_EQ(value, c.converts ? c.value : !c.value) << c.text;
    }
}

TEST(TokenConversionTest, FixedPointFromText)
{
    const struct
    {
        const char* text;
        int32_t raw;
    } cases[] = {
        {"1.5", 1500}, {"-0.5", -500}, {"-1.5", -1500},  {"1.005", 1005}, {"1.2345", 1234},           {"7", 7000},
        {"2.5", 2500}, {"abc", 0},     {"-0.125", -125}, {"3.", 3000},    {"-2147483.648", INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(CToken(CString(c.text)).GetFixedPoint().GetRaw(), c.raw) << c.text;
}

TEST(TokenConversionTest, FractionAfterAnIntegerPartReadByTheCaller)
{
    const struct
    {
        const char* text;
        int32_t integerPart;
        int32_t raw;
    } cases[] = {{"1.5", 1, 1500},    {"-0.5", 0, -500}, {"-1.5", -1, -1500}, {"1.005", 1, 1005},
                 {"1.2345", 1, 1234}, {"7", 7, 7000},    {"1.08", 1, 1080},   {"2.", 2, 2000}};
    for (const auto& c : cases)
        EXPECT_EQ(CToken(CString(c.text)).ParseFixedPointFraction(c.integerPart).GetRaw(), c.raw) << c.text;
}

TEST(TokenConversionTest, FixedPoint64FromText)
{
    const struct
    {
        const char* text;
        bool converts;
        int64_t raw;
    } cases[] = {{"1.5", true, 49152},     {"-0.5", true, -16384},
                 {"-1.5", true, -49152},   {"2", true, 65536},
                 {"0.00003", true, 1},     {".5", true, 16384},
                 {"abc", false, 7},        {"-", false, 7},
                 {"1.50000", true, 49152}, {"-246290604621822.50000", true, -8070450532247879680LL}};
    for (const auto& c : cases) {
        CFixedPoint64 value = CFixedPoint64::FromRaw(7);
        EXPECT_EQ(CToken(CString(c.text)).GetFixedPoint64(value), c.converts) << c.text;
        EXPECT_EQ(value.GetRaw(), c.raw) << c.text;
    }
}

}  // namespace
