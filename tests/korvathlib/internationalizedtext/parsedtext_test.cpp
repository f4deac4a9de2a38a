// Tests of localisation texts: the parser, variable tags with flags and formats, nested keys, form blocks.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/internationalizedtext/parsedtext.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/textdatabase.h"

class ParsedTextTest : public testing::Test
{
protected:
    // The text rendered with the variables of m_Variables, in English.
    CString Render(const CString& text) const
    {
        return ParseText(&*m_Database, text).Render(m_Variables.GetVariables(), CInstalledTextDatabase::EnglishForm());
    }

    // Each part's class and source.
    static std::vector<std::string> Parts(const CParsedText& parsed)
    {
        std::vector<std::string> parts;
        for (const auto& part : parsed.GetParts()) {
            const CTextPart& p = *part;
            const char* kind = typeid(p) == typeid(CLiteralTextPart)             ? "literal"
                               : typeid(p) == typeid(CVariableTextPart)          ? "variable"
                               : typeid(p) == typeid(CFormattedVariableTextPart) ? "format"
                               : typeid(p) == typeid(CNestedKeyTextPart)         ? "nested"
                                                                                 : "form";
            parts.push_back(std::string(kind) + ":" + std::string(part->ToSource()));
        }
        return parts;
    }

    CInstalledTextDatabase m_Database;
    CLocalizedText m_Variables{m_Database->GetDefaultEntry()};
};

namespace {

TEST_F(ParsedTextTest, PartsOfATextInOrder)
{
    const struct
    {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {}},
        {"plain text", {"literal:plain text"}},
        {"Hello $NAME$!", {"literal:Hello ", "variable:$NAME$", "literal:!"}},
        {"$GOLD|+=1$", {"variable:$GOLD|+=1$"}},
        {"$X:%d$", {"format:$X:%d$"}},
        {"$X:abc$", {"literal:UNKNOWN TEXT FORMAT"}},
        {"$KEY#N$", {"nested:$KEY#N$"}},
        {"$KEY#A:B$", {"nested:$KEY#A:B$"}},
        {"$NAME:%d#VAR$", {"nested:$NAME#VAR$"}},
        {"$$", {}},
        {"a$#$b", {"literal:a", "literal:b"}},
        {"abc$", {"literal:abc"}},
        // clang-format off
        {"\x80" "Duke|MASCULINE\x80", {"form:Duke"}},
        {"\x80" "Duchess|FEMININE|PLURAL\x80s", {"form:\x80" "Duchess|PLURAL|FEMININE\x80", "literal:s"}},
        {"\xBD" "Duchess|FEMININE\xBD", {"form:\x80" "Duchess|FEMININE\x80"}},
        {"\x80" "plain\x80", {"form:plain"}},
        {"\x80" "dropped|FEMININE|\x80", {}},
        // clang-format on
        {"\x80\x80", {}},
        {"a\\$b$", {"literal:a\\$b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parts(ParseText(&*m_Database, c.text)), c.parts) << c.text;
}

TEST_F(ParsedTextTest, FormBlocksCarryTheirForm)
{
    // clang-format off
    const CParsedText parsed = ParseText(&*m_Database, "\x80" "Queen|FEMININE|DIRECT_OBJECT\x80");
    // clang-format on
    ASSERT_EQ(parsed.GetParts().size(), 1u);
    EXPECT_EQ(parsed.GetParts()[0]->GetForm(), ParseTextForm("FEMININE|DIRECT_OBJECT"));
    // clang-format off
    EXPECT_EQ(Render("\x80" "Queen|FEMININE\x80"), "Queen");
    // clang-format on
}

TEST_F(ParsedTextTest, AnUnclosedTagIsPlainTextAndLogged)
{
    const struct
    {
        const char* text;
        const char* rendered;
        const char* logged;
    } cases[] = {
        {"abc $NAME", "abc NAME", "TEXT ERROR: The tag for $NAME  \n"},
        // clang-format off
        {"x \x80" "Duke|MASC", "x MASC", "TEXT ERROR: The tag for $MASC  \n"},
        // clang-format on
        {"abc$", "abc", nullptr},
        {"tail\x80", "tail", nullptr},
    };
    for (const auto& c : cases) {
        CLogCapture log;
        EXPECT_EQ(Render(c.text), c.rendered);
        if (c.logged == nullptr) {
            EXPECT_TRUE(log.Lines().empty()) << c.text;
        } else {
            ASSERT_EQ(log.Lines().size(), 1u) << c.text;
            EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_KORVATH_ERROR));
            EXPECT_EQ(log.Lines()[0].text, c.logged);
        }
    }
}

TEST_F(ParsedTextTest, VariablesByName)
{
    m_Variables.AddVariable("NAME", CString("Aldric"));
    m_Variables.AddVariable("NAME", CString("second"));
    m_Variables.AddVariable("COUNT", 3);
    m_Variables.AddVariable("RATE", CFixedPoint::FromRaw(2500));
    m_Variables.AddVariable("LONG", CFixedPoint64::FromRaw(int64_t(7) << 15 | 1));
    m_Variables.AddVariable("POINTER", "pointed");
    EXPECT_EQ(Render("Hello $NAME$, $COUNT$ $RATE$ $LONG$ $POINTER$!"), "Hello Aldric, 3 2.5 7 pointed!");
    EXPECT_EQ(Render("a\\$NAME$"), "a\\$NAME");
}

TEST_F(ParsedTextTest, AMissingVariableIsNamedInTheTextAndLoggedEveryTime)
{
    CLogCapture log;
    EXPECT_EQ(Render("[$GONE$]"), "[NO_TEXT_FOR_KEY GONE]");
    EXPECT_EQ(Render("$GONE|+$"), "NO_TEXT_FOR_KEY GONE|+");
    EXPECT_EQ(Render("$GONE:%d$"), "NO_TEXT_FOR_KEY GONE:%d");
    EXPECT_EQ(Render("$KEY#GONE$"), "NO_TEXT_FOR_KEY KEY#GONE");
    EXPECT_EQ(Render("$GONE$"), "NO_TEXT_FOR_KEY GONE");
    std::vector<std::string> debugLines;
    for (const auto& line : log.Lines()) {
        if (line.channel == LOG_KERNEL_DEBUG)
            debugLines.push_back(line.text);
    }
    EXPECT_EQ(debugLines,
              (std::vector<std::string>{"Failed to find text key GONE\n", "Failed to find text key GONE|+\n",
                                        "Failed to find text key GONE:%d\n", "Failed to find text key KEY#GONE\n",
                                        "Failed to find text key GONE\n"}));
}

TEST_F(ParsedTextTest, FlagsFormatNumbersAndTexts)
{
    const std::string escape(1, COLOR_ESCAPE);
    const auto colored = [&escape](char color, const std::string& text) {
        return escape + color + text + escape + "!";
    };
    const struct
    {
        const char* flags;
        int32_t value;
        std::string expected;
    } ints[] = {
        {"+=", 5, colored('G', "+5")},
        {"+", 0, colored('Y', "0")},
        {"+", -3, colored('R', "-3")},
        {"-", -3, colored('G', "-3")},
        {"-", 4, colored('R', "4")},
        {"=", 0, "0"},
        {"%", 3, "300%"},
        {"R", 7, colored('R', "7")},
        {"Q", 7, "7"},
        {"-+", 2, colored('G', "2")},
        {"3", 12, "12"},
        {"*1", 1500, "1.5K"},
        {"*%", 3, "3%"},
        {"*0", -2500, "-2K"},
        {"*+1", 12345, colored('G', "12.3K")},
        {"*", 999, "999"},
    };
    for (const auto& c : ints) {
        CLocalizedText variables(m_Database->GetDefaultEntry());
        variables.AddVariable("X", c.value);
        const CString text = CString("$X|") + c.flags + "$";
        EXPECT_EQ(ParseText(&*m_Database, text).Render(variables.GetVariables(), CTextForm()), c.expected) << text;
    }
}

TEST_F(ParsedTextTest, FlagsOfFixedPointValues)
{
    const struct
    {
        const char* text;
        int32_t raw;
        const char* expected;
    } cases[] = {
        {"$X|$", 5000, "5.00"},      {"$X$", 5000, "5"},
        {"$X|%0$", 250, "25%"},      {"$X|1$", 1250, "1.2"},
        {"$X|=0$", 3000, "+3"},      {"$X|*1$", 999500, "999.5"},
        {"$X|*1$", 1500000, "1.5K"}, {"$X|*%1$", -2500000, "-2.5K%"},
    };
    for (const auto& c : cases) {
        CLocalizedText variables(m_Database->GetDefaultEntry());
        variables.AddVariable("X", CFixedPoint::FromRaw(c.raw));
        EXPECT_EQ(ParseText(&*m_Database, c.text).Render(variables.GetVariables(), CTextForm()), c.expected) << c.text;
    }
    CLocalizedText variables(m_Database->GetDefaultEntry());
    variables.AddVariable("X", CFixedPoint64::FromRaw(int64_t(1) << 14));
    EXPECT_EQ(ParseText(&*m_Database, "$X|%1$").Render(variables.GetVariables(), CTextForm()), "50.0%");
    EXPECT_EQ(ParseText(&*m_Database, "$X|2$").Render(variables.GetVariables(), CTextForm()), "0.50");
    CLocalizedText large(m_Database->GetDefaultEntry());
    large.AddVariable("X", CFixedPoint64::FromRaw(int64_t(1500) << 15));
    EXPECT_EQ(ParseText(&*m_Database, "$X|*2$ $X|*2%$").Render(large.GetVariables(), CTextForm()), "1.50K 1.50K%");
}

TEST_F(ParsedTextTest, UpperCaseFlagAndColourWrapTexts)
{
    const std::string escape(1, COLOR_ESCAPE);
    const struct
    {
        const char* text;
        const char* value;
        std::string expected;
    } cases[] = {
        {"$X|U$", "duke", "Duke"},
        {"$X|U$", "\xFEorn", "\xDEorn"},
        {"$X|U$", "1st", "1st"},
        {"$X|U$", "", ""},
        {"$X|R$", "duke", escape + "Rduke" + escape + "!"},
        {"$X|+$", "duke", "duke"},
    };
    for (const auto& c : cases) {
        CLocalizedText strings(m_Database->GetDefaultEntry());
        strings.AddVariable("X", CString(c.value));
        EXPECT_EQ(ParseText(&*m_Database, c.text).Render(strings.GetVariables(), CTextForm()), c.expected) << c.value;
        CLocalizedText pointers(m_Database->GetDefaultEntry());
        pointers.AddVariable("X", c.value);
        EXPECT_EQ(ParseText(&*m_Database, c.text).Render(pointers.GetVariables(), CTextForm()), c.expected) << c.value;
    }
    CLocalizedText nullPointer(m_Database->GetDefaultEntry());
    nullPointer.AddVariable("X", static_cast<const char*>(nullptr));
    EXPECT_EQ(ParseText(&*m_Database, "<$X|U$><$X$>").Render(nullPointer.GetVariables(), CTextForm()), "<><>");
}

// Formats come from outside text: only one conversion of the value's kind with flags, width and
// precision is formatted; everything else is refused as a whole.
TEST_F(ParsedTextTest, FormatsAreParsedNotPassedOn)
{
    m_Variables.AddVariable("N", 42);
    m_Variables.AddVariable("S", CString("abc"));
    m_Variables.AddVariable("F", CFixedPoint::FromRaw(7000));
    m_Variables.AddVariable("T", CString("12 apples"));
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"$N:%d$", "42"},
        {"$N:%5d$", "   42"},
        {"$N:%-5d|$", "42   |"},
        {"$N:%+d$", "+42"},
        {"$N:%05d$", "00042"},
        {"$N:%.4d$", "0042"},
        {"$N:%d%% done$", "42% done"},
        {"$S:%s$", "abc"},
        {"$S:%.2s$", "ab"},
        {"$S:%5s$", "  abc"},
        {"$S:%-5s!$", "abc  !"},
        {"$N:%s$", "42"},
        {"$T:%d$", "12"},
        {"$F:%d$", "0"},
        {"$N:%x$", "Unknown format: %x"},
        {"$N:%n$", "Unknown format: %n"},
        {"$N:%ld$", "Unknown format: %ld"},
        {"$N:%*d$", "Unknown format: %*d"},
        {"$N:%d%s$", "Unknown format: %d%s"},
        {"$N:%d%$", "Unknown format: %d%"},
        {"$N:%1000d$", "Unknown format: %1000d"},
        {"$N:%.1000d$", "Unknown format: %.1000d"},
        {"$S:%+s$", "Unknown format: %+s"},
        {"$S:%05s$", "Unknown format: %05s"},
        {"$N:%$", "Unknown format: %"},
        {"$N:abc$", "UNKNOWN TEXT FORMAT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.text), c.expected) << c.text;
}

TEST_F(ParsedTextTest, NestedKeysTakeTheFormOfTheirVariable)
{
    m_Database->FindOrAddEntry("YEARS")->AddText("$N$ year\xBDSINGULAR~$N$ years\xBDPLURAL", LANGUAGE_ENGLISH, false);
    // clang-format off
    m_Database->FindOrAddEntry("RULER")->AddText("Duke\xBDMASCULINE~Duchess\xBD" "FEMININE", LANGUAGE_ENGLISH, false);
    // clang-format on
    m_Database->FindOrAddEntry("QUEEN")->AddText("\x80Queen|FEMININE\x80", LANGUAGE_ENGLISH, false);
    m_Database->FindOrAddEntry("KING")->AddText("King", LANGUAGE_ENGLISH, false);
    const struct
    {
        int32_t count;
        const char* expected;
    } counts[] = {{1, "1 year"}, {0, "0 years"}, {2, "2 years"}, {-1, "-1 years"}};
    for (const auto& c : counts) {
        CLocalizedText variables(m_Database->GetDefaultEntry());
        variables.AddVariable("N", c.count);
        EXPECT_EQ(ParseText(&*m_Database, "$YEARS#N$").Render(variables.GetVariables(), CTextForm()), c.expected);
    }
    m_Variables.AddVariable("HOLDER", m_Database->GetLocalizedText("QUEEN"));
    m_Variables.AddVariable("OTHER", m_Database->GetLocalizedText("KING"));
    m_Variables.AddVariable("ZERO", CFixedPoint());
    m_Variables.AddVariable("SOME", CFixedPoint64::FromRaw(1));
    EXPECT_EQ(Render("$RULER#HOLDER$ $HOLDER$"), "Duchess Queen");
    EXPECT_EQ(Render("$RULER#OTHER$ $OTHER$"), "Duke King");
    // The nested text reads the outer text's variables, which here lack N.
    EXPECT_EQ(Render("$YEARS#ZERO$ / $YEARS#SOME$"), "NO_TEXT_FOR_KEY N year / NO_TEXT_FOR_KEY N years");
}

TEST_F(ParsedTextTest, CircularNestedKeysEndWithALogLine)
{
    m_Database->FindOrAddEntry("LOOP")->AddText("<$LOOP#N$>", LANGUAGE_ENGLISH, false);
    m_Variables.AddVariable("N", 1);
    CLogCapture log;
    const CString rendered = Render("$LOOP#N$");
    EXPECT_EQ(rendered, CString(32, '<') + CString(32, '>'));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_KORVATH_ERROR));
    EXPECT_EQ(log.Lines()[0].text, "TEXT ERROR: Nested text keys too deep at $LOOP#N$\n");
}

// A key that names itself twice would take 2^32 renderings before the depth limit ends it.
TEST_F(ParsedTextTest, NestedKeysHaveABudgetPerOutermostTag)
{
    m_Database->FindOrAddEntry("TWICE")->AddText("x$TWICE#N$$TWICE#N$", LANGUAGE_ENGLISH, false);
    m_Variables.AddVariable("N", 1);
    CLogCapture log;
    EXPECT_EQ(Render("$TWICE#N$|$TWICE#N$"), CString(256, 'x') + "|" + CString(256, 'x'));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(ParsedTextTest, CopiesCloneEveryPart)
{
    CParsedText copy;
    {
        // clang-format off
        const CParsedText original = ParseText(&*m_Database, "a $B$ \x80" "c|PLURAL\x80");
        // clang-format on
        copy = original;
    }
    m_Variables.AddVariable("B", 2);
    EXPECT_EQ(copy.Render(m_Variables.GetVariables(), CTextForm()), "a 2 c");
    EXPECT_EQ(copy.GetParts()[1]->GetVariableNames(), std::vector<CString>{"B"});
}

}  // namespace
