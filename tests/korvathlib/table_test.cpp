// Tests of the localisation table reader: rows, columns, the English fallback and broken lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/table.h"
#include "tests/support/logcapture.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows ReadRows(const CTable& table)
{
    Rows rows;
    for (int32_t row = 0; row < table.GetRowCount(); ++row) {
        const auto [key, text] = table.GetRow(row);
        rows.emplace_back(key, text);
    }
    return rows;
}

std::vector<std::string> Warnings(const CLogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.channel, uint32_t(LOG_TEXT_WARNINGS));
        lines.push_back(line.text);
    }
    return lines;
}

TEST(TableTest, RowsOfTheChosenColumn)
{
    const struct
    {
        const char* text;
        int32_t column;
        Rows rows;
    } cases[] = {
        {"#CODE;ENGLISH;FRENCH;\n\nKEY;English;French;\n", 2, {{"KEY", "French"}}},
        {"#CODE;ENGLISH;FRENCH;\n\nKEY;English;French;\n", 1, {{"KEY", "English"}}},
        {"KEY;English;;\n", 2, {{"KEY", "English"}}},
        {"KEY;English;French;x\r\nSECOND;Two;Deux;\r\n", 2, {{"KEY", "French"}, {"SECOND", "Deux"}}},
        {"\r\nKEY;a\\nb;\n", 1, {{"KEY", "a\\nb"}}},
        {";Default;\n", 1, {{"", "Default"}}},
        {"LAST;no line feed;", 1, {{"LAST", "no line feed"}}},
        {"A;1;2;3;4;5;6;7;8;9;10;11;12;Thirteen;\n", 13, {{"A", "Thirteen"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadRows(CTable(c.text, c.column)), c.rows) << c.text;
}

TEST(TableTest, ARowWithoutTheColumnIsLoggedAndEmpty)
{
    CLogCapture log;
    EXPECT_EQ(ReadRows(CTable("KEY;English;\n", 3)), (Rows{{"KEY", ""}}));
    EXPECT_EQ(Warnings(log), std::vector<std::string>{"Failed localization for key: KEY\n"});
}

TEST(TableTest, ColumnZeroReadsNoTexts)
{
    CLogCapture log;
    EXPECT_EQ(ReadRows(CTable("A;x;\nB;y;\n", 0)), (Rows{{"A", ""}, {"B", ""}}));
    EXPECT_EQ(log.Lines().size(), 2u);
}

// A field or key never runs on into the next line: a broken line stays broken alone.
TEST(TableTest, BrokenLinesStayOnTheirLine)
{
    CLogCapture log;
    EXPECT_EQ(ReadRows(CTable("KEY;English\nNEXT;Next;\n", 1)), (Rows{{"KEY", ""}, {"NEXT", "Next"}}));
    EXPECT_EQ(ReadRows(CTable("no separator here\nNEXT;Next;\n", 1)), (Rows{{"NEXT", "Next"}}));
    EXPECT_EQ(Warnings(log), std::vector<std::string>{"Failed localization for key: no separator here\n"});
}

TEST(TableTest, RowsBeyondTheTableAreEmpty)
{
    const CTable table("A;x;\n", 1);
    EXPECT_EQ(table.GetRow(1)[0], "");
    EXPECT_EQ(table.GetRow(-1)[1], "");
}

// Many broken lines must cost time in proportion to the text, not its square.
TEST(TableTest, ManyBrokenLinesReadInLinearTime)
{
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "k;x\n";
    text += ";\n";
    const CTable table(text, 1);
    EXPECT_EQ(table.GetRowCount(), 200001);
    EXPECT_EQ(table.GetRow(0)[1], "");
}

}  // namespace
