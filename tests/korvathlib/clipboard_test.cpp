// Tests of the clipboard text's decoding into the game's code page.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/clipboard.h"

namespace {

TEST(Utf8ToWindows1252Test, MapsWhatTheCodePageHasAndMarksTheRest)
{
    const struct
    {
        const char* input;
        std::string expected;
    } cases[] = {
        {"Kellan of Ashvane", "Kellan of Ashvane"},
        {"", ""},
        // Latin-1 letters keep their code; the euro sign and curly quotes move to 0x80 .. 0x9F.
        {"\xC3\xA9lan \xC3\xBE", "\xE9lan \xFE"},
        {"\xE2\x82\xAC"
         "5 \xE2\x80\x9Cyes\xE2\x80\x9D",
         "\x80"
         "5 \x93yes\x94"},
        {"\xC5\xB8", "\x9F"},
        // Characters the code page lacks.
        {"\xE4\xB8\xAD \xF0\x9F\x98\x80", "? ?"},
        // A C1 control has no place: 0x81 is undefined in the code page.
        {"\xC2\x81", "?"},
        // Malformed bytes: a lone continuation, an overlong form, a surrogate, a cut-off sequence.
        {"a\x80z", "a?z"},
        {"\xC0\xAF", "??"},
        {"\xED\xA0\x80", "???"},
        {"ab\xE2\x82", "ab??"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(std::string(Utf8ToWindows1252(test.input)), test.expected) << test.input;
}

TEST(GetClipboardTextTest, IsEmptyWithoutVideo)
{
    EXPECT_EQ(GetClipboardText(), "");
}

}  // namespace
