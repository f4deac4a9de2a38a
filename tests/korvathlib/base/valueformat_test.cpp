// Tests of the value texts shown to the player: coloured values, the requirement mark, grouped and
// compact numbers and the buffer formatter.
#include <gtest/gtest.h>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/valueformat.h"
#include "tests/support/fixed.h"

namespace {

// "§" in the expected texts stands for the colour escape byte.
std::string Colors(std::string text)
{
    for (size_t at; (at = text.find("§")) != std::string::npos;)
        text.replace(at, std::string("§").size(), 1, COLOR_ESCAPE);
    return text;
}

CFixedPoint64 Fixed64(double value)
{
    return CFixedPoint64::FromRaw(int64_t(value * CFixedPoint64::Scale));
}

}  // namespace

TEST(ValueFormatTest, ColoredValues)
{
    const std::pair<CString, std::string> cases[] = {
        {FormatSignedPercent(Fixed(250), 0, true), "§G+25%§!"},
        {FormatSignedPercent(Fixed(250), 0, false), "§R+25%§!"},
        {FormatSignedPercent(Fixed(-50), 1, true), "§R-5.0%§!"},
        {FormatSignedPercent(Fixed(-50), 1, false), "§G-5.0%§!"},
        {FormatSignedPercent(Fixed(0), -1, true), "§Y+0%§!"},
        {FormatPercent(Fixed(1500), 0, true), "§G150%§!"},
        {FormatPercent(Fixed(1500), 0, false), "§R150%§!"},
        {FormatPercent(Fixed(-1), 2, false), "§G-0.10%§!"},
        {FormatSignedPercentValue(Fixed(12500), 1, true), "§G+12.5%§!"},
        {FormatSignedPercentValue(Fixed(12500), 1, false), "§R+12.5%§!"},
        {FormatPercentValue(Fixed(-3000), 0), "§R-3%§!"},
        {FormatPercentValue(Fixed(0), 2), "§Y0.00%§!"},
        {FormatSignedFixedPoint(Fixed(0), 2), "§Y+0.00§!"},
        {FormatSignedFixedPoint(Fixed(1234), 2), "§G+1.23§!"},
        {FormatSignedFixedPoint(Fixed(-1234), -1), "§R-1.234§!"},
        {FormatFixedMagnitude(Fixed(-3700)), "§R3§!"},
        {FormatFixedMagnitude(Fixed(3700)), "§G3§!"},
        {FormatFixedMagnitude(Fixed(0)), "§Y0§!"},
        {FormatSignedPercent64(Fixed64(0.5), 1), "§G+50.0%§!"},
        {FormatSignedPercent64(Fixed64(0), 1), "§Y+0.0%§!"},
        {FormatSignedPercent64(Fixed64(-0.25), 0), "§R-25%§!"},
        {FormatPercent64(Fixed64(0.125)), "§G12.5%§!"},
        {FormatPercent64(Fixed64(-2)), "§R-200.0%§!"},
        {FormatSignedInt(0), "§Y0§!"},
        {FormatSignedInt(3), "§G+3§!"},
        {FormatSignedInt(-3), "§R-3§!"},
        {FormatInt(0), "§Y0§!"},
        {FormatInt(42), "§G42§!"},
        {FormatInt(-42), "§R-42§!"},
        {FormatIntPercent(0), "§Y0%§!"},
        {FormatIntPercent(15), "§G15%§!"},
        {FormatIntPercent(-15), "§R-15%§!"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, Colors(expected));
}

TEST(ValueFormatTest, RequirementMark)
{
    EXPECT_EQ(FormatRequirementMark(true, "Is adult"), Colors("(§G*Is adult) "));
    EXPECT_EQ(FormatRequirementMark(false, "Is adult"), Colors("(§RXIs adult) "));
}

TEST(ValueFormatTest, GroupedAndCompactNumbers)
{
    const std::pair<CString, std::string> cases[] = {
        {FormatThousands(0), "0"},
        {FormatThousands(999), "999"},
        {FormatThousands(1000), "1,000"},
        {FormatThousands(1234567), "1,234,567"},
        {FormatThousands(-1005), "-1,005"},
        {FormatThousands(INT32_MIN), "-2,147,483,648"},
        {FormatNumberShort(999, 2), "999"},
        {FormatNumberShort(1000, 1), "1.0K"},
        {FormatNumberShort(1999, 1), "1.9K"},
        {FormatNumberShort(-2500, 0), "-2K"},
        {FormatNumberShort(1050000, 1), "1.0M"},
        {FormatNumberShort(1234567, 4), "1.2345M"},
        {FormatNumberShort(1234567, 9), "1.2345M"},
        {FormatNumberShort(12345, 4), "12.345K"},
        {FormatNumberShort(2000000000, 2), "2.00G"},
        {FormatNumberShort(-2000000000, 3), "-2.000G"},
        {FormatCompactUnsigned(1234), "1.23K"},
        {FormatCompactUnsigned(1005000), "1.00M"},
        {FormatCompactUnsigned(4000000000u), "4.00G"},
        {FormatCompactUnsigned(17), "17"},
        {FormatColoredCompactNumber(12345, Colors("§G").c_str(), " "), "§G12.34 K§!"},
        {FormatColoredCompactNumber(-500, Colors("§R").c_str(), " "), "§R-500§!"},
        {FormatColoredCompactNumber(3456789, "", ""), "3.45M§!"},
        {FormatMillionsShort(999999), "999999"},
        {FormatMillionsShort(1234567), "1.23M"},
        {FormatMillionsShort(-2500000), "-2.50M"},
        {FormatMillionsShort(2100000000), "2.10G"},
        {FormatCompactFixed(Fixed(999500), 1), "999.5"},
        {FormatCompactFixed(Fixed(1500000), 1), "1.5K"},
        {FormatCompactFixed(Fixed(-1500000), 0), "-1K"},
        {FormatCompactFixed64(Fixed64(12.75)), "12.8"},
        {FormatCompactFixed64(Fixed64(25000)), "25.0K"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, Colors(expected));

    char buffer[64];
    FormatCompactNumber(-12345, buffer, 1);
    EXPECT_STREQ(buffer, "-12.3K");
    FormatCompactUnsignedToBuffer(4294967295u, buffer, 3);
    EXPECT_STREQ(buffer, "4.294G");
}

TEST(ValueFormatTest, BufferFormatting)
{
    EXPECT_EQ(FormatToBuffer(nullptr, 0, "%s-%d", "abc", 12), 6);
    char buffer[5] = "xxxx";
    EXPECT_EQ(FormatToBuffer(buffer, 0, "%d", 1), 1);
    EXPECT_STREQ(buffer, "xxxx");
    EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), "%s", "abcdefgh"), 8);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(FormatToBuffer(buffer, sizeof(buffer), "%d", 42), 2);
    EXPECT_STREQ(buffer, "42");
}
