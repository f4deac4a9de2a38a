// Unit tests for CString: searching, cutting, rewriting and the number-to-text conversions.
#include "korvathlib/base/cstring.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "korvathlib/base/fixedpoint.h"

namespace {

using namespace std::string_literals;
using Parts = std::vector<std::string>;

Parts ToParts(const std::vector<CString>& parts)
{
    return Parts(parts.begin(), parts.end());
}

// Runs a buffer form in a buffer with guard bytes behind its 64, and checks the returned end
// against the text, so an overrun or a wrong end shows up next to the text itself.
template <typename Format>
std::string FormatGuarded(Format format)
{
    char buffer[96];
    std::memset(buffer, 'Z', sizeof(buffer));
    const char* end = format(buffer);
    EXPECT_EQ(end, buffer + std::strlen(buffer) + 1);
    for (size_t i = 64; i < sizeof(buffer); ++i)
        EXPECT_EQ(buffer[i], 'Z') << "written past 64 bytes at " << i;
    return buffer;
}

}  // namespace

TEST(CStringNumbers, Integers)
{
    EXPECT_EQ(ToString(int32_t(0)), "0");
    EXPECT_EQ(ToString(int32_t(-42)), "-42");
    EXPECT_EQ(ToString(INT32_MAX), "2147483647");
    EXPECT_EQ(ToString(INT32_MIN), "-2147483648");
    EXPECT_EQ(ToString(uint64_t(0)), "0");
    EXPECT_EQ(ToString(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(CharToString('x'), "x");
    EXPECT_EQ(CharToString('\0'), "\0"s);
}

TEST(CStringNumbers, FixedPoint)
{
    struct Case
    {
        int32_t raw;
        int32_t decimals;
        const char* expected;
    };
    const Case cases[] = {
        {2500, -1, "2.5"},
        {-125, -1, "-0.125"},
        {3000, -1, "3"},
        {10, -1, "0.01"},
        {-1000, -1, "-1"},
        {0, -1, "0"},
        {-500, -1, "-0.5"},
        {-500, 0, "-0"},
        {1999, 1, "1.9"},
        {1200, 2, "1.20"},
        {5, 3, "0.005"},
        {-5, 2, "-0.00"},
        {1234, 5, "1.234"},
        {1234, -2, "1"},
        {INT32_MAX, -1, "2147483.647"},
        {INT32_MIN, 3, "-2147483.648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " with " << c.decimals);
        const CFixedPoint value = CFixedPoint::FromRaw(c.raw);
        EXPECT_EQ(ToString(value, c.decimals), c.expected);
        EXPECT_EQ(FormatGuarded([&](char* b) { return FormatFixedToBuffer(b, value, c.decimals); }), c.expected);
        if (c.decimals == -1) {
            EXPECT_EQ(ToString(value), c.expected);
        }
    }
}

TEST(CStringNumbers, FixedPoint64)
{
    struct Case
    {
        int64_t raw;
        int32_t decimals;
        const char* expected;
    };
    const Case cases[] = {
        {49152, 0, "1"},    // 1.5
        {-49152, 0, "-1"},  // -1.5
        {-16384, 0, "-0"},  // -0.5
        {16384, -3, "0"},
        {0, 0, "0"},
        {96993, 1, "3.0"},  // 2.96: rounding carries into the integer part
        {-73728, 2, "-2.25"},
        {49152, 3, "1.500"},
        {-1, 1, "-0.0"},
        {8192, 1, "0.2"},  // 0.25: printf rounds an exact half to even
        {1, 15, "0.000030517578125"},
        {INT64_MIN, 0, "-281474976710656"},
        {INT64_MIN, 2, "-281474976710656.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " with " << c.decimals);
        const CFixedPoint64 value = CFixedPoint64::FromRaw(c.raw);
        EXPECT_EQ(ToString(value, c.decimals), c.expected);
        EXPECT_EQ(FormatGuarded([&](char* b) { return FormatFixed64ToBuffer(b, value, c.decimals); }), c.expected);
        if (c.decimals == 0) {
            EXPECT_EQ(ToString(value), c.expected);
        }
    }
    // More decimals than a buffer holds must still stay inside it.
    const std::string many =
        FormatGuarded([](char* b) { return FormatFixed64ToBuffer(b, CFixedPoint64::FromRaw(INT64_MIN + 1), 500); });
    EXPECT_EQ(many.rfind("-281474976710655.999969482421875", 0), 0u) << many;
}

TEST(CStringNumbers, Float)
{
    struct Case
    {
        float value;
        int32_t decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1.5f, -1, "1.500000"},
        {2.7f, 0, "3"},
        {1.2399f, 1, "1.2"},
        {0.96f, 1, "0.9"},
        {0.999f, 1, "1.0"},
        {-0.25f, 2, "-0.25"},
        {1.0f, 7, "1.0000000"},
        {-FLT_MAX, -1, "-340282346638528859811704183484516925440.000000"},
        {-FLT_MAX, 7, "-340282346638528859811704183484516925440.0000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
        EXPECT_EQ(ToString(c.value, c.decimals), c.expected);
        EXPECT_EQ(FormatGuarded([&](char* b) { return FormatFloatToBuffer(b, c.value, c.decimals); }), c.expected);
        if (c.decimals == -1) {
            EXPECT_EQ(ToString(c.value), c.expected);
        }
    }
    // Counts without a defined text, and doubles too wide for the buffer, must not overrun it.
    for (int32_t decimals : {-100, -2, -1, 0, 3, 8, 1000})
        FormatGuarded([&](char* b) { return FormatFloatToBuffer(b, -DBL_MAX, decimals); });
}

TEST(CStringOperators, ConcatenateAndStream)
{
    const CString left("a\xA7");
    // clang-format off
    EXPECT_EQ(left + CString("b"), "a\xA7" "b");
    EXPECT_EQ(left + "bc", "a\xA7" "bc");
    // clang-format on
    EXPECT_EQ("bc" + left, "bca\xA7");
    EXPECT_EQ(left + 'z', "a\xA7z");

    std::ostringstream stream;
    stream << CString("a\0b"s) << '|';
    EXPECT_EQ(stream.str(), "a\0b|"s);
}

TEST(CStringSearch, Find)
{
    struct Case
    {
        const char* text;
        const char* needle;
        int32_t start;
        int32_t expected;
    };
    const Case cases[] = {
        {"abcabc", "bc", 0, 1}, {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1}, {"abc", "abcd", 0, -1},
        {"abc", "", 0, 0},      {"abc", "", 3, 3},      {"abc", "", 4, -1},      {"abc", "a", 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.needle << " from " << c.start);
        EXPECT_EQ(CString(c.text).Find(c.needle, c.start), c.expected);
    }
}

TEST(CStringSearch, CountEndsWithDigits)
{
    EXPECT_EQ(CString("a,b,,c").CountChar(','), 3);
    EXPECT_EQ(CString("\xA7x\xA7").CountChar(COLOR_ESCAPE), 2);
    EXPECT_EQ(CString("").CountChar('a'), 0);

    struct EndsCase
    {
        const char* text;
        const char* suffix;
        bool expected;
    };
    const EndsCase ends[] = {
        {"file.txt", ".txt", true}, {"txt", "file.txt", false}, {"abc", "", true}, {"", "", true},
        {"abc", "ab", false},       {"abc", "abc", true},
    };
    for (const EndsCase& c : ends)
        EXPECT_EQ(CString(c.text).EndsWith(c.suffix), c.expected) << c.text << " / " << c.suffix;

    const std::pair<const char*, bool> digits[] = {
        {"", true}, {"0123456789", true}, {"12a", false}, {"-1", false}, {"1 ", false}, {"\xB2", false},
    };
    for (const auto& [text, expected] : digits)
        EXPECT_EQ(CString(text).IsAllDigits(), expected) << text;
}

TEST(CStringSearch, FindOutsideMarkers)
{
    struct Case
    {
        const char* text;
        int32_t start;
        const char* openers;
        const char* closers;
        int32_t expected;
    };
    const Case cases[] = {
        {"x~$a~b$~y", 0, "$", "$", 1},
        {"x~$a~b$~y", 2, "$", "$", 7},
        {"[a~b]~c", 0, "[", "]", 5},
        {"[[a]~b]~c", 0, "[", "]", 7},
        {"a]~b~", 0, "[", "]", -1},  // a stray closer ends the search
        {"\x80x~\x80~", 0, "\x80", "\x80", 4},
        {"[\x80~]~", 0, "[\x80", "]", -1},
        {"a~", 2, "[", "]", -1},
        {"a~", 9, "[", "]", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " from " << c.start);
        EXPECT_EQ(CString(c.text).FindOutsideMarkers('~', c.start, c.openers, c.closers), c.expected);
    }
}

TEST(CStringCut, SubString)
{
    struct Case
    {
        int32_t start;
        int32_t end;
        const char* expected;
    };
    const Case cases[] = {
        {3, 1, ""}, {-5, 2, "he"}, {0, -1, ""}, {2, 100, "llo"}, {1, 3, "el"}, {5, 5, ""}, {-3, -1, ""},
    };
    const CString text("hello");
    for (const Case& c : cases)
        EXPECT_EQ(text.SubString(c.start, c.end), c.expected) << c.start << ".." << c.end;
}

TEST(CStringCut, Split)
{
    const std::pair<const char*, Parts> cases[] = {
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
        {"abc", {"abc"}},
        {",", {"", ""}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToParts(CString(text).Split(',')), expected) << text;
}

TEST(CStringCut, SplitByString)
{
    struct Case
    {
        const char* text;
        const char* separator;
        int32_t limit;
        Parts expected;
    };
    const Case cases[] = {
        {"a,,b", ",", 0, {"a", "", "b"}},
        {",a", ",", 0, {"", "a"}},
        {"a,b,c", ",", 1, {"a", "b,c"}},
        {"a,b,c", ",", 2, {"a", "b", "c"}},
        {"a,b,", ",", 0, {"a", "b"}},
        {"a::b::c", "::", 0, {"a", "b", "c"}},
        {"aaa", "aa", 0, {"", "a"}},
        {"ab", "abc", 0, {"ab"}},
        {"", ",", 0, {}},
        {"a,b", "", 0, {"a,b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.separator << " limit " << c.limit);
        EXPECT_EQ(ToParts(CString(c.text).SplitByString(c.separator, c.limit)), c.expected);
    }
}

TEST(CStringCut, SplitOutsideMarkers)
{
    const std::pair<const char*, Parts> cases[] = {
        {"a~[b~c]~d", {"a", "[b~c]", "d"}},
        {"", {""}},
        {"a~", {"a", ""}},
        {"a]~b", {"a]~b"}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToParts(CString(text).SplitOutsideMarkers("[", "]")), expected) << text;
}

TEST(CStringRewrite, TrimAndColorCodes)
{
    const std::pair<const char*, const char*> trims[] = {
        {"\t\r\n a b \n", "a b"},
        {"", ""},
        {"   ", ""},
        {" \va\f ", "\va\f"},
    };
    for (const auto& [text, expected] : trims) {
        EXPECT_EQ(CString(text).GetTrimmed(), expected) << text;
        CString trimmed(text);
        trimmed.Trim();
        EXPECT_EQ(trimmed, expected) << text;
    }

    const std::pair<const char*, const char*> strips[] = {
        {"\xA7Gword\xA7!", "word"},
        {"a\xA7", "a"},
        {"\xA7\xA7xb", "xb"},
        {"plain", "plain"},
    };
    for (const auto& [text, expected] : strips)
        EXPECT_EQ(CString(text).StripColorCodes(), expected) << text;

    const std::pair<const char*, const char*> whites[] = {
        // clang-format off
        {"\xA7W hi W", "\xA7" "b hi W"}, {"W\xA7", "W\xA7"}, {"\xA7w", "\xA7w"}, {"\xA7\xA7W", "\xA7\xA7" "b"},
        // clang-format on
    };
    for (const auto& [text, expected] : whites) {
        CString replaced(text);
        replaced.ReplaceColorCodeW();
        EXPECT_EQ(replaced, expected) << text;
    }
}

TEST(CStringRewrite, Replace)
{
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        bool found;
        const char* first;
        const char* all;
    };
    const Case cases[] = {
        {"a-b-c", "-", "--", true, "a--b-c", "a--b--c"}, {"aaa", "a", "ba", true, "baaa", "bababa"},
        {"aaaa", "aa", "a", true, "aaa", "aa"},          {"abc", "b", "", true, "ac", "ac"},
        {"abc", "x", "y", false, "abc", "abc"},          {"abc", "abc", "", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << ": " << c.from << " -> " << c.to);
        CString first(c.text);
        EXPECT_EQ(first.ReplaceFirst(c.from, c.to), c.found);
        EXPECT_EQ(first, c.first);
        CString all(c.text);
        all.ReplaceAll(c.from, c.to);
        EXPECT_EQ(all, c.all);
    }
    CString unchanged("abc");
    unchanged.ReplaceAll("", "x");
    EXPECT_EQ(unchanged, "abc");
}

TEST(CStringRewrite, Indent)
{
    const std::pair<const char*, const char*> lines[] = {
        {"a\nb", "   a\n   b"},
        {"", "   "},
        {"a\n", "   a\n   "},
    };
    for (const auto& [text, expected] : lines) {
        CString indented(text);
        indented.IndentLines();
        EXPECT_EQ(indented, expected) << text;
    }

    struct Case
    {
        const char* text;
        int32_t count;
        const char* expected;
    };
    const Case cases[] = {
        {"a\n\nb", 2, "  a\n\n  b"},
        {"a\n", 1, " a\n"},
        {"", 4, ""},
        {"x", 0, "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.text).GetIndented(c.count), c.expected) << c.text << " by " << c.count;
}

TEST(CStringCase, UpperAndCapitalize)
{
    const std::pair<std::string, std::string> uppers[] = {
        {"abz\xFE\xE9", "ABZ\xDE\xE9"},
        {"a\0b"s, "A\0b"s},
        {"`{@[", "`{@["},
    };
    for (const auto& [text, expected] : uppers) {
        CString upper(text);
        upper.ToUpper();
        EXPECT_EQ(upper, expected) << text;
    }

    const std::pair<const char*, const char*> capitals[] = {{"abc", "Abc"}, {"\xFEx", "\xDEx"}, {"", ""}};
    for (const auto& [text, expected] : capitals) {
        CString capital(text);
        capital.CapitalizeFirst();
        EXPECT_EQ(capital, expected) << text;
    }
}

TEST(CStringCase, LowerGuiName)
{
    const std::pair<std::string, std::string> lowers[] = {
        {"ABZ\xDE\xC9", "abz\xFE\xC9"},
        {"A\0B"s, "a\0b"s},
        {"Ironman Game.VLM", "ironman game.vlm"},
        {"@[`{", "@[`{"},
    };
    for (const auto& [text, expected] : lowers) {
        CString lower(text);
        ToLowerGuiName(lower);
        EXPECT_EQ(lower, expected) << text;
    }
}

TEST(CStringCase, AccentsAndFolding)
{
    struct Range
    {
        unsigned first;
        unsigned last;
        char plain;  // '\0': the byte stays
        char ascii;
    };
    const Range ranges[] = {
        {0xC0, 0xC6, 'A', 'A'},  {0xC7, 0xC7, 'C', 'C'}, {0xC8, 0xCB, 'E', 'E'}, {0xCC, 0xCF, 'I', 'I'},
        {0xD0, 0xD0, 'D', 'D'},  {0xD1, 0xD1, 'N', 'N'}, {0xD2, 0xD6, 'O', 'O'}, {0xD7, 0xD7, '\0', 'x'},
        {0xD8, 0xD8, 'O', 'O'},  {0xD9, 0xDC, 'U', 'U'}, {0xDD, 0xDD, 'Y', 'Y'}, {0xDE, 0xDE, 't', 'T'},
        {0xDF, 0xDF, 's', 's'},  {0xE0, 0xE6, 'a', 'a'}, {0xE7, 0xE7, 'c', 'c'}, {0xE8, 0xEB, 'e', 'e'},
        {0xEC, 0xEF, 'i', 'i'},  {0xF0, 0xF0, 'd', 'd'}, {0xF1, 0xF1, 'n', 'n'}, {0xF2, 0xF6, 'o', 'o'},
        {0xF7, 0xF7, '\0', '?'}, {0xF8, 0xF8, 'o', 'o'}, {0xF9, 0xFC, 'u', 'u'}, {0xFD, 0xFD, 'y', 'y'},
        {0xFE, 0xFE, 't', 't'},  {0xFF, 0xFF, 'y', 'y'},
    };
    // Every byte: below 0xC0 accents stay and only 0x80 up folds to '?'; from 0xC0 the table rules.
    for (unsigned byte = 0; byte < 256; ++byte) {
        char plain = char(byte);
        char ascii = byte >= 0x80 ? '?' : char(byte);
        for (const Range& r : ranges) {
            if (byte >= r.first && byte <= r.last) {
                plain = r.plain != '\0' ? r.plain : char(byte);
                ascii = r.ascii;
            }
        }
        const CString text(1, char(byte));
        CString removed(text);
        removed.RemoveAccents();
        EXPECT_EQ(removed, CString(1, plain)) << "byte " << byte;
        EXPECT_EQ(text.GetWithoutAccents(), CString(1, plain)) << "byte " << byte;
        CString folded(text);
        folded.FoldToAscii();
        EXPECT_EQ(folded, CString(1, ascii)) << "byte " << byte;
    }

    const CString name("\xC6r\xF8");
    EXPECT_EQ(name.GetWithoutAccents(), "Aro");
    EXPECT_EQ(name, "\xC6r\xF8");
    CString folded("\xA9 \xC6");
    folded.FoldToAscii();
    EXPECT_EQ(folded, "? A");

    CString symbols("@x\xA7$y");
    symbols.ReplaceNameSymbols();
    EXPECT_EQ(symbols, "axsSy");
}

TEST(CStringPath, SplitPath)
{
    const std::string longName(300, 'a');
    struct Case
    {
        std::string path;
        std::string directory;
        size_t nameOffset;
    };
    const Case cases[] = {
        {"a/b\\c.txt", "a/b\\", 4},
        {"file", "file", 0},
        {"dir/", "dir/", 4},
        {"/x", "/", 1},
        {"", "", 0},
        {longName + "/n", std::string(255, 'a'), 301},
        {longName, std::string(255, 'a'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 20));
        char directory[300];
        std::memset(directory, 'Z', sizeof(directory));
        const char* name = nullptr;
        SplitPath(c.path.c_str(), directory, &name);
        EXPECT_EQ(std::string(directory), c.directory);
        EXPECT_EQ(name, c.path.c_str() + c.nameOffset);
        EXPECT_EQ(directory[256], 'Z');
    }
}
