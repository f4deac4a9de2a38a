// Tests of the script parser: statements, skipping, the value readers and how errors are recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/debugscripts.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "tests/support/logcapture.h"

namespace {

std::unique_ptr<CParser> MakeParser(const std::string& bytes, bool binary = false)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    file->SetName("test.txt");
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    return std::make_unique<CParser>(lexer, "UNNAMED_SESSION", true);
}

// The parser after reading the first statement of the text.
std::unique_ptr<CParser> AfterStatement(const std::string& text)
{
    auto parser = MakeParser(text);
    parser->ReadAssignment();
    return parser;
}

std::vector<std::string> ErrorMessages(const CParser& parser)
{
    std::vector<std::string> messages;
    for (const CParseError& error : parser.GetErrors())
        messages.push_back(error.GetMessage());
    return messages;
}

class CDebugScriptsOn
{
public:
    CDebugScriptsOn() { DebugScripts = true; }
    ~CDebugScriptsOn() { DebugScripts = false; }
};

TEST(ParserTest, StatementsOfKeyOperatorAndValue)
{
    const struct
    {
        const char* text;
        const char* key;
        int32_t op;
        int32_t valueKind;
        const char* value;
    } cases[] = {
        {"foo = 5", "foo", TOKEN_EQUALS, TOKEN_NUMBER, "5"},
        {"foo >= 5", "foo", TOKEN_GREATER_EQ, TOKEN_NUMBER, "5"},
        {"foo<bar", "foo", TOKEN_LESS, TOKEN_STRING, "bar"},
        {"foo == \"x y\"", "foo", TOKEN_EQ_EQ, TOKEN_STRING, "x y"},
        {"foo = yes", "foo", TOKEN_EQUALS, FindTokenId("yes"), "yes"},
        // The last word of the input without a line feed after it is still the value.
        {"foo = bar", "foo", TOKEN_EQUALS, TOKEN_STRING, "bar"},
        {"name = {", "name", TOKEN_EQUALS, TOKEN_OPEN_BRACE, "{"},
        // No operator: the value is the number 0 and the token after the key is gone.
        {"foo 5 bar = 1", "foo", TOKEN_NUMBER, TOKEN_NUMBER, "0"},
    };
    for (const auto& c : cases) {
        auto parser = AfterStatement(c.text);
        EXPECT_STREQ(parser->GetToklhs().GetText(), c.key) << c.text;
        EXPECT_EQ(parser->GetOperator().GetKind(), c.op) << c.text;
        EXPECT_EQ(parser->GetTokrhs().GetKind(), c.valueKind) << c.text;
        EXPECT_STREQ(parser->GetTokrhs().GetText(), c.value) << c.text;
    }
    auto parser = AfterStatement("foo 5 bar = 1");
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "bar");
    EXPECT_STREQ(parser->GetTokrhs().GetText(), "1");
}

TEST(ParserTest, TheEndOfInputLeavesTheTokens)
{
    // The key is the last token: operator and value keep the previous statement's.
    auto parser = AfterStatement("foo = 1 bar\n");
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "bar");
    EXPECT_STREQ(parser->GetTokrhs().GetText(), "1");
    // A key that runs into the end of the input is not taken at all.
    parser = AfterStatement("foo = 1 bar");
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "foo");
    EXPECT_EQ(parser->GetLexer().Peek().GetKind(), TOKEN_END);
}

TEST(ParserTest, SkipValueLeavesTheLexerAfterTheBlock)
{
    // Statements, lists and single words inside the skipped block alike.
    for (const char* text : {"key = { a = { b = c } d = e } next = 1", "key = { 5 6 7 } next = 1",
                             "key = { a } next = 1", "key = { a = { 1 2 } b } next = 1"}) {
        auto parser = AfterStatement(text);
        parser->SkipValue();
        parser->ReadAssignment();
        EXPECT_STREQ(parser->GetToklhs().GetText(), "next") << text;
    }
    auto parser = AfterStatement("key = { a = { b = c } d = e } next = 1");
    parser->SkipValue();
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "next");
    // A value that opens no block skips nothing.
    EXPECT_EQ(parser->SkipValue(), 0);
    EXPECT_EQ(parser->GetLexer().Peek().GetKind(), TOKEN_END);
    EXPECT_FALSE(parser->HasReportedError());
}

TEST(ParserTest, SkippingSurvivesAnyNesting)
{
    const std::string deep = "key = " + std::string(200000, '{') + std::string(200000, '}') + " next = 1";
    const std::string deepStatements = "key = {" + [] {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += "a={";
        return text;
    }();
    auto parser = AfterStatement(deep);
    EXPECT_TRUE(parser->SkipBlock());
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "next");
    parser = AfterStatement(deepStatements);
    parser->SkipValue();
    EXPECT_EQ(parser->GetLexer().Peek().GetKind(), TOKEN_END);
    parser = AfterStatement("key = { a = { b = 1 }");
    EXPECT_FALSE(parser->SkipBlock());
}

TEST(ParserTest, IntegerReaders)
{
    const struct
    {
        const char* value;
        bool read;
        int32_t result;
    } cases[] = {{"5", true, 5},      {"-7", true, -7},          {"010", true, 8},
                 {"0x10", true, 16},  {"1066.9.15", true, 1066}, {"abc", false, 99},
                 {"\"\"", false, 99}, {"\" 3\"", true, 3}};
    for (const auto& c : cases) {
        auto parser = AfterStatement(std::string("a = ") + c.value);
        int32_t value = 99;
        EXPECT_EQ(parser->ReadInt(value), c.read) << c.value;
        EXPECT_EQ(value, c.result) << c.value;
        // An empty text converts nothing but is no error.
        const bool reported = !c.read && std::string(c.value) != "\"\"";
        EXPECT_EQ(ErrorMessages(*parser), reported ? std::vector<std::string>{"Malformed"} : std::vector<std::string>{})
            << c.value;
    }
    auto parser = AfterStatement("a = -1");
    uint32_t unsignedValue = 0;
    EXPECT_TRUE(parser->ReadUInt(unsignedValue));
    EXPECT_EQ(unsignedValue, 4294967295u);
    uint8_t digit = 0;
    parser = AfterStatement("a = 7x");
    EXPECT_TRUE(parser->ReadDigit(digit));
    EXPECT_EQ(digit, 7);
}

TEST(ParserTest, FixedPointReader)
{
    const struct
    {
        const char* value;
        int32_t raw;
        bool reported;
    } cases[] = {{"1.5", 1500, false},    {"-0.5", -500, false}, {"-1.5", -1500, false}, {"1.005", 1005, false},
                 {"1.2345", 1234, false}, {"7", 7000, false},    {"abc", 42, true},      {"\"\"", 0, false},
                 {".5", 42, true},        {"010.5", 8500, false}};
    for (const auto& c : cases) {
        auto parser = AfterStatement(std::string("a = ") + c.value);
        CFixedPoint value = CFixedPoint::FromRaw(42);
        parser->ReadFixedPoint(value);
        EXPECT_EQ(value.GetRaw(), c.raw) << c.value;
        EXPECT_EQ(parser->HasReportedError(), c.reported) << c.value;
    }
}

TEST(ParserTest, FixedPoint64ReaderOfBothForms)
{
    auto parser = AfterStatement("a = -0.5");
    CFixedPoint64 value;
    EXPECT_TRUE(parser->ReadFixedPoint64(value));
    EXPECT_EQ(value.GetRaw(), -16384);
    parser = AfterStatement("a = abc");
    EXPECT_FALSE(parser->ReadFixedPoint64(value));
    EXPECT_EQ(value.GetRaw(), -16384);
    EXPECT_TRUE(parser->HasReportedError());

    // Binary: the raw value in 1/32768ths (49,152 is 1.5).
    const std::string bytes("\x1B\x00\x01\x00\x90\x01\x00\xC0\x00\x00\x00\x00\x00\x00", 14);
    parser = MakeParser(bytes, true);
    parser->ReadAssignment();
    EXPECT_TRUE(parser->ReadFixedPoint64(value));
    EXPECT_EQ(value.GetRaw(), 49152);
}

TEST(ParserTest, BooleanAndFloatReaders)
{
    const struct
    {
        const char* value;
        bool read;
        bool result;
    } cases[] = {{"yes", true, true}, {"YES", true, true}, {"No", true, false}, {"true", false, true}};
    for (const auto& c : cases) {
        auto parser = AfterStatement(std::string("a = ") + c.value);
        bool value = true;
        EXPECT_EQ(parser->ReadBool(value), c.read) << c.value;
        EXPECT_EQ(value, c.result) << c.value;
        EXPECT_EQ(parser->HasReportedError(), !c.read) << c.value;
    }
    auto parser = AfterStatement("a = -2.25");
    float value = 0.0f;
    EXPECT_TRUE(parser->ReadFloat(value));
    EXPECT_EQ(value, -2.25f);
    CString text;
    parser = AfterStatement("a = \"x\\\"y\"");
    EXPECT_TRUE(parser->ReadString(text));
    EXPECT_EQ(text, "x\"y");
}

TEST(ParserTest, IdentityBlocks)
{
    const struct
    {
        const char* text;
        CPersistentId id;
        std::vector<std::string> errors;
    } cases[] = {
        {"i = { id = 5 type = 67 } next = 1", {67, 5}, {}},
        {"i = { type = 67 id = 5 machineid = 3 } next = 1", {67, 5}, {}},
        {"i = { id = 5 } next = 1", {0, 5}, {}},
        {"i = { idtype = 70000 id = 1 } next = 1", {4464, 1}, {}},
        {"i = { } next = 1", {0, 0}, {}},
        {"i = { id = 5 extra = 2 type = 9 } next = 1", {9, 5}, {"Malformed"}},
        {"i = { id = { 1 2 } type = 9 } next = 1", {9, 0}, {"Malformed"}},
    };
    for (const auto& c : cases) {
        auto parser = AfterStatement(c.text);
        CPersistentId id(1, 1);
        EXPECT_TRUE(parser->ReadPersistentId(id));
        EXPECT_EQ(id, c.id) << c.text;
        EXPECT_EQ(ErrorMessages(*parser), c.errors) << c.text;
        parser->ReadAssignment();
        EXPECT_STREQ(parser->GetToklhs().GetText(), "next") << c.text;
    }
    // A single statement read as an identity.
    auto parser = AfterStatement("id = 12");
    CPersistentId id;
    parser->ReadPersistentId(id);
    EXPECT_EQ(id, CPersistentId(0, 12));
}

class CTakingHandler : public CParseErrorHandler
{
public:
    bool Handle(CParser&) override { return true; }
};

TEST(ParserTest, AnErrorHandlerThatTakesAnErrorStopsTheIdentity)
{
    auto parser = AfterStatement("i = { id = 5 extra = 2 type = 9 }");
    CTakingHandler handler;
    parser->SetErrorHandler(&handler);
    CPersistentId id;
    parser->ReadPersistentId(id);
    EXPECT_EQ(id, CPersistentId(0, 5));
    EXPECT_TRUE(handler.WasOffered());
    EXPECT_TRUE(handler.WasHandled());
    EXPECT_FALSE(parser->HasReportedError());
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "type");
}

TEST(ParserTest, PointsAndVectors)
{
    auto parser = AfterStatement("size = { x = 3 y = -4 }");
    int32_t x = 0;
    int32_t y = 0;
    parser->ReadPoint(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    EXPECT_FALSE(parser->HasReportedError());

    // Components are taken by position, whatever the keys say.
    parser = AfterStatement("size = { y = 1 x = 2 } next = 1");
    parser->ReadPoint(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(ErrorMessages(*parser), (std::vector<std::string>{"Malformed", "Malformed"}));
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "next");

    float fx = 0;
    float fy = 0;
    float fz = 0;
    parser = AfterStatement("p = { x = 1.5 y = -0.25 }");
    parser->ReadFloatPoint(fx, fy);
    EXPECT_EQ(fx, 1.5f);
    EXPECT_EQ(fy, -0.25f);
    parser = AfterStatement("v = { 1 2.5 -3 }");
    parser->ReadVector3(fx, fy, fz);
    EXPECT_EQ(fx, 1.0f);
    EXPECT_EQ(fy, 2.5f);
    EXPECT_EQ(fz, -3.0f);
    EXPECT_FALSE(parser->HasReportedError());
}

TEST(ParserTest, Lists)
{
    const struct
    {
        const char* text;
        std::vector<int32_t> values;
        size_t errors;
    } cases[] = {
        {"data = {1 0x10 010} next = 1", {1, 16, 8}, 0},
        {"data = { } next = 1", {}, 0},
        {"data = {1 abc 3} next = 1", {1, 0, 3}, 1},
        // A nested block is no element: it is reported and skipped whole.
        {"data = {1 { 2 } 3} next = 1", {1, 3}, 1},
        // A value that opens no list reads nothing of what follows.
        {"data = 4 next = 1", {}, 1},
    };
    for (const auto& c : cases) {
        auto parser = AfterStatement(c.text);
        std::vector<int32_t> values;
        parser->ReadIntList(values);
        EXPECT_EQ(values, c.values) << c.text;
        EXPECT_EQ(parser->GetErrors().size(), c.errors) << c.text;
        parser->ReadAssignment();
        EXPECT_STREQ(parser->GetToklhs().GetText(), "next") << c.text;
    }
    auto parser = AfterStatement("names = { a \"b c\" 5 }");
    std::vector<CString> names;
    parser->ReadStringList(names);
    EXPECT_EQ(names, (std::vector<CString>{"a", "b c", "5"}));
    // A word that runs into the end of the input is not seen by a reader that peeks.
    parser = AfterStatement("data = {1 2");
    std::vector<int32_t> values;
    parser->ReadIntList(values);
    EXPECT_EQ(values, (std::vector<int32_t>{1}));
}

TEST(ParserTest, StatementsAndListsEndAtABinaryItemOfTheEndKind)
{
    // name = 5, name = 6, then an item whose id is the end of input's kind: the object ends there, as a
    // reader peeking token by token sees it, although the items were read ahead.
    const std::string name5 = {0x1B, 0, 1, 0, 0x0C, 0, 5, 0, 0, 0};
    const std::string name6 = {0x1B, 0, 1, 0, 0x0C, 0, 6, 0, 0, 0};
    const std::string end = {0x13, 0};
    auto parser = MakeParser(name5 + name6 + end + name5, true);
    ASSERT_TRUE(parser->ReadStatement());
    EXPECT_STREQ(parser->GetTokrhs().GetText(), "5");
    ASSERT_TRUE(parser->ReadStatement());
    EXPECT_STREQ(parser->GetTokrhs().GetText(), "6");
    EXPECT_FALSE(parser->ReadStatement());
    EXPECT_EQ(parser->GetLexer().Peek().GetKind(), TOKEN_END);

    // data = { 1 2 <end kind> 3 }: the list ends at the item.
    const std::string list = std::string{0x1B, 0, 1, 0, 3, 0} + std::string{0x0C, 0, 1, 0, 0, 0} +
                             std::string{0x0C, 0, 2, 0, 0, 0} + end + std::string{0x0C, 0, 3, 0, 0, 0, 4, 0};
    parser = MakeParser(list, true);
    ASSERT_TRUE(parser->ReadStatement());
    std::vector<int32_t> values;
    EXPECT_TRUE(parser->ReadIntList(values));
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(parser->ReadStatement());
    EXPECT_EQ(parser->GetToklhs().GetKind(), TOKEN_NUMBER);
}

TEST(ParserTest, Base64Blocks)
{
    const struct
    {
        const char* text;
        const char* bytes;
        bool malformed;
    } cases[] = {
        {"v = { QUJD } next = 1", "ABC", false},
        {"v = { QU\nJD RA== } next = 1", "ABCD", false},
        {"v = { } next = 1", "", false},
        // A length that is no multiple of 4, a byte outside the alphabet, padding inside the text.
        {"v = { QUJ } next = 1", "", true},
        {"v = { QU*D } next = 1", "", true},
        {"v = { QQ==QUJD } next = 1", "", true},
        {"v = { Q=== } next = 1", "", true},
    };
    for (const auto& c : cases) {
        auto parser = AfterStatement(c.text);
        CByteBuffer bytes;
        EXPECT_EQ(parser->ReadBase64Block(bytes), !c.malformed) << c.text;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength())), c.bytes)
            << c.text;
        const std::vector<std::string> errors =
            c.malformed ? std::vector<std::string>{"Malformed"} : std::vector<std::string>{};
        EXPECT_EQ(ErrorMessages(*parser), errors) << c.text;
        parser->ReadAssignment();
        EXPECT_STREQ(parser->GetToklhs().GetText(), "next") << c.text;
    }
}

TEST(ParserTest, ErrorsCarryTheLineAndTheToken)
{
    auto parser = MakeParser("a = 1\nb = x\nc = { d = 1 }\ne = 2");
    int32_t value = 0;
    parser->ReadAssignment();
    parser->ReadAssignment();
    parser->ReadInt(value);
    parser->ReadAssignment();
    EXPECT_EQ(parser->ReportUnexpected(), 1);
    parser->ReadAssignment();
    EXPECT_STREQ(parser->GetToklhs().GetText(), "e");
    ASSERT_EQ(parser->GetErrors().size(), 2u);
    EXPECT_EQ(parser->GetErrors()[0].GetDescription(), "Malformed token: x, near line: 2");
    EXPECT_EQ(parser->GetErrors()[1].GetDescription(), "Unexpected token: c, near line: 3");
    EXPECT_EQ(parser->GetErrorText(), "\nMalformed token: x, near line: 2\nUnexpected token: c, near line: 3");
    EXPECT_EQ(parser->GetLocation(), " file: test.txt line: 4");
    EXPECT_EQ(parser->GetFileName(), "test.txt");
    parser->ClearErrors();
    EXPECT_FALSE(parser->HasErrors());
    EXPECT_TRUE(parser->HasReportedError());
}

TEST(ParserTest, ScriptAssertsOnlyWithTheSwitch)
{
    const char* const text = "{ = 1 a 5 b = }";
    {
        CLogCapture log;
        auto parser = MakeParser(text);
        for (int i = 0; i < 3; ++i)
            parser->ReadAssignment();
        EXPECT_TRUE(log.Lines().empty());
    }
    CDebugScriptsOn on;
    CLogCapture log;
    auto parser = MakeParser(text);
    for (int i = 0; i < 3; ++i)
        parser->ReadAssignment();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.channel, uint32_t(LOG_KORVATH_ERROR));
        lines.push_back(line.text);
    }
    const std::vector<std::string> expected = {
        "Script Assert! assert: \"!_Toklhs.Match(_leftCurly_)\", type: \"id\", location: \" file: test.txt line: 1\"\n",
        "Script Assert! assert: \"false && \"Statement missing equals sign\"\", type: \"id\", location: \" file: "
        "test.txt line: 1\"\n",
        "Script Assert! assert: \"!_Tokrhs.Match(_rightCurly_)\", type: \"id\", location: \" file: test.txt line: "
        "1\"\n",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
