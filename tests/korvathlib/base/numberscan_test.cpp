// Tests of the number conversions against the C library's sscanf on the same texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "korvathlib/base/numberscan.h"

namespace {

// Texts in range of every conversion, and the malformed and odd forms the conversions must agree on.
const char* const Texts[] = {
    "0",
    "5",
    "-5",
    "+12z",
    "  42",
    "\t-7x",
    "010",
    "08",
    "0x10",
    "0X1f",
    "-0x10",
    "0x",
    "0xg",
    "1.5",
    "-0.5",
    "1066.9.15",
    ".5",
    "-.5",
    "5.",
    "abc",
    "-",
    "+",
    "",
    " ",
    "1e3",
    "-1e-3",
    "inf",
    "-INF",
    "nan",
    "2147483647",
    "-2147483648",
    "4294967295",
    "4294967296",
    "99999999999",
    "-2147483649",
    "9223372036854775807",
    "-9223372036854775808",
    "1.2345",
    "3.4e38",
    "1e-50",
};

TEST(NumberScanTest, AgreesWithTheCLibrary)
{
    for (const char* text : Texts) {
        int32_t expectedInt = -77;
        int32_t actualInt = -77;
        EXPECT_EQ(ScanInt(text, actualInt), std::sscanf(text, "%i", &expectedInt) == 1) << text;
        EXPECT_EQ(actualInt, expectedInt) << text;

        unsigned expectedUInt = 77;
        uint32_t actualUInt = 77;
        EXPECT_EQ(ScanUInt(text, actualUInt), std::sscanf(text, "%u", &expectedUInt) == 1) << text;
        EXPECT_EQ(actualUInt, expectedUInt) << text;

        long long expectedInt64 = -77;
        int64_t actualInt64 = -77;
        EXPECT_EQ(ScanInt64(text, actualInt64), std::sscanf(text, "%lld", &expectedInt64) == 1) << text;
        EXPECT_EQ(actualInt64, expectedInt64) << text;

        float expectedFloat = -77.0f;
        float actualFloat = -77.0f;
        EXPECT_EQ(ScanFloat(text, actualFloat), std::sscanf(text, "%f", &expectedFloat) == 1) << text;
        if (std::isnan(expectedFloat))
            EXPECT_TRUE(std::isnan(actualFloat)) << text;
        else
            EXPECT_EQ(actualFloat, expectedFloat) << text;
    }
}

TEST(NumberScanTest, DecimalReadingStopsAtTheFirstOtherByte)
{
    const char* end = nullptr;
    EXPECT_EQ(ScanDecimal("1066.9.15", &end), 1066);
    EXPECT_STREQ(end, ".9.15");
    EXPECT_EQ(ScanDecimal("x", &end), 0);
    EXPECT_STREQ(end, "x");
    EXPECT_EQ(ScanDecimal(" -017"), -17);
}

}  // namespace
