// Tests of the colour record: the is-white byte, the fixed map colours and the colour block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/graphics/color.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"

namespace {

TEST(ColorTest, IsWhiteOnlyWhenEveryComponentIsAbove0999)
{
    const struct
    {
        const CColor* color;
        bool white;
    } fixed[] = {{&COLOR_WHITE, true},
                 {&COLOR_NONE, false},
                 {&COLOR_BLACK, false},
                 {&COLOR_DARK_RED, false},
                 {&COLOR_MAGENTA, false}};
    for (const auto& c : fixed)
        EXPECT_EQ(c.color->IsWhite(), c.white);
    EXPECT_FALSE(CColor(1.0f, 1.0f, 1.0f, 0.999f).IsWhite());
    EXPECT_TRUE(CColor(1.0f, 1.0f, 1.0f, 0.9991f).IsWhite());
    EXPECT_EQ(COLOR_DARK_RED.GetRed(), 0.75f);
    EXPECT_EQ(COLOR_DARK_RED.GetAlpha(), 1.0f);
    EXPECT_EQ(COLOR_NONE.GetAlpha(), 0.0f);
    EXPECT_EQ(COLOR_WHITE.GetKeyword(), CPersistent::DefaultKeyword);
}

// Reads the value of "color = <text>" into a colour that starts as dark red.
struct SReadColor
{
    CColor color = COLOR_DARK_RED;
    int32_t errors = 0;
    std::string after;
};

SReadColor ReadColor(const std::string& value)
{
    const std::string text = "color = " + value + " next = 1";
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION", true);
    parser.ReadAssignment();
    SReadColor result;
    result.color.Read(parser);
    result.errors = int32_t(parser.GetErrors().size());
    parser.ReadAssignment();
    result.after = parser.GetTokenText();
    return result;
}

TEST(ColorTest, BlocksOfThreeOrFourNumbers)
{
    const struct
    {
        const char* block;
        float red, green, blue, alpha;
        bool white;
    } cases[] = {
        {"{ 255 0 127.5 }", 1.0f, 0.0f, 0.5f, 1.0f, false},
        {"{ 0.5 0.25 1 }", 0.5f, 0.25f, 1.0f, 1.0f, false},
        {"{ 1 1 1 0.5 }", 1.0f, 1.0f, 1.0f, 0.5f, false},
        {"{ 255 255 255 }", 1.0f, 1.0f, 1.0f, 1.0f, true},
        // Alpha is never scaled.
        {"{ 0 0 0 200 }", 0.0f, 0.0f, 0.0f, 200.0f, false},
    };
    for (const auto& c : cases) {
        const SReadColor read = ReadColor(c.block);
        EXPECT_EQ(read.errors, 0) << c.block;
        EXPECT_FLOAT_EQ(read.color.GetRed(), c.red) << c.block;
        EXPECT_FLOAT_EQ(read.color.GetGreen(), c.green) << c.block;
        EXPECT_FLOAT_EQ(read.color.GetBlue(), c.blue) << c.block;
        EXPECT_FLOAT_EQ(read.color.GetAlpha(), c.alpha) << c.block;
        EXPECT_EQ(read.color.IsWhite(), c.white) << c.block;
        EXPECT_EQ(read.after, "next") << c.block;
    }
}

TEST(ColorTest, OtherShapesAreReportedAndLeaveTheColour)
{
    for (const char* block : {"{ 1 2 }", "{ 1 2 3 4 5 }", "{ 1 red 3 }", "{ }", "{ 1 { 2 } 3 }", "red"}) {
        const SReadColor read = ReadColor(block);
        EXPECT_GE(read.errors, 1) << block;
        EXPECT_EQ(read.color.GetRed(), 0.75f) << block;
        EXPECT_EQ(read.color.GetAlpha(), 1.0f) << block;
        // The reader stays in step with what follows the block.
        EXPECT_EQ(read.after, "next") << block;
    }
}

}  // namespace
