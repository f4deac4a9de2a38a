// Tests of the script writer: the exact text layout and binary bytes of every writer operation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptkeywords.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/bytebuffer.h"
#include "tests/support/bytes.h"

namespace {

constexpr int32_t KEYWORD_NAME = KW_name;

// What the calls write, as text or binary, starting at the given depth.
std::string Written(bool binary, int32_t depth, const std::function<void(CScriptWriter&)>& calls)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    file.SetName("out.txt");
    CScriptWriter writer(&file, false);
    EXPECT_EQ(writer.IsBinary(), binary);
    EXPECT_EQ(writer.GetStreamName(), "out.txt");
    writer.SetDepth(depth);
    calls(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

TEST(ScriptWriterTest, KeyAndValueWriters)
{
    const int32_t yes = FindTokenId("yes");
    const struct
    {
        std::function<void(CScriptWriter&)> calls;
        std::string text;
        std::string binary;
    } cases[] = {
        {[](CScriptWriter& w) { w.WriteInt(KEYWORD_NAME, 5); }, "\tname=5\n",
         Bytes({0x1B, 0, 1, 0, 0x0C, 0, 5, 0, 0, 0})},
        {[](CScriptWriter& w) { w.WriteInt(KEYWORD_NAME, -2); }, "\tname=-2\n",
         Bytes({0x1B, 0, 1, 0, 0x0C, 0, 0xFE, 0xFF, 0xFF, 0xFF})},
        {[](CScriptWriter& w) { w.WriteUInt(KEYWORD_NAME, 4000000000u); }, "\tname=4000000000\n",
         Bytes({0x1B, 0, 1, 0, 0x14, 0, 0x00, 0x28, 0x6B, 0xEE})},
        {[](CScriptWriter& w) { w.WriteBool(KEYWORD_NAME, true); }, "\tname=yes\n", Bytes({0x1B, 0, 1, 0, 0x0E, 0, 1})},
        {[](CScriptWriter& w) { w.WriteBool(KEYWORD_NAME, false); }, "\tname=no\n", Bytes({0x1B, 0, 1, 0, 0x0E, 0, 0})},
        {[](CScriptWriter& w) { w.WriteFixedPoint(KEYWORD_NAME, CFixedPoint::FromRaw(-500)); }, "\tname=-0.500\n",
         Bytes({0x1B, 0, 1, 0, 0x0D, 0, 0x0C, 0xFE, 0xFF, 0xFF})},
        {[](CScriptWriter& w) { w.WriteFixedPoint64(KEYWORD_NAME, CFixedPoint64::FromRaw(49152)); }, "\tname=1.50000\n",
         Bytes({0x1B, 0, 1, 0, 0x90, 0x01, 0, 0xC0, 0, 0, 0, 0, 0, 0})},
        // Binary keeps thousandths of a float, rounded: 72.53 is 72.52999... as a float.
        {[](CScriptWriter& w) { w.WriteFloat(KEYWORD_NAME, 1.2346f); }, "\tname=1.234600\n",
         Bytes({0x1B, 0, 1, 0, 0x0D, 0, 0xD3, 0x04, 0, 0})},
        {[](CScriptWriter& w) { w.WriteFloat(KEYWORD_NAME, 72.53f); }, "\tname=72.529999\n",
         Bytes({0x1B, 0, 1, 0, 0x0D, 0, 0x52, 0x1B, 0x01, 0})},
        {[yes](CScriptWriter& w) { w.WriteTokenValue(KEYWORD_NAME, yes); }, "\tname=yes\n",
         Bytes({0x1B, 0, 1, 0, 0x99, 0x27})},
        {[](CScriptWriter& w) {
             w.WriteKey(KEYWORD_NAME);
             w.WriteString("a\\b\"c");
         },
         "\tname=\"a\\\\b\\\"c\"\n", Bytes({0x1B, 0, 1, 0, 0x0F, 0, 5, 0, 'a', '\\', 'b', '"', 'c'})},
        {[](CScriptWriter& w) {
             w.WriteKey(KEYWORD_NAME);
             w.WriteString(CString("x"), true);
         },
         "\tname=\"x\"", Bytes({0x1B, 0, 1, 0, 0x0F, 0, 1, 0, 'x'})},
        // A boolean token with any other text writes only its kind.
        {[](CScriptWriter& w) { w.WriteValueToken(CToken(TOKEN_BOOL, "maybe")); }, "maybe", Bytes({0x0E, 0})},
        {[](CScriptWriter& w) { w.WriteValueToken(CToken(TOKEN_LONG_FLOAT, "-16384")); }, "-0.50000",
         Bytes({0x90, 0x01, 0x00, 0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
        {[](CScriptWriter& w) {
             w.WriteToken(KEYWORD_NAME);
             w.WriteToken(TOKEN_SPACE);
             w.WriteToken(TOKEN_NEWLINE);
         },
         "name \n", Bytes({0x1B, 0})},
        {[](CScriptWriter& w) {
             w.WriteKey(KEYWORD_ID);
             w.WritePersistentId(CPersistentId(67, 5));
         },
         "\tid=\n\t{\n\t\tid=5\n\t\ttype=67\n\t}\n",
         Bytes({0x0B, 0, 1, 0, 3, 0, 0x0B, 0, 1, 0, 0x14, 0, 5, 0, 0, 0, 0xDA, 0, 1, 0, 0x14, 0, 67, 0, 0, 0, 4, 0})},
        {[](CScriptWriter& w) {
             w.WriteFixedPointList(KEYWORD_NAME, {CFixedPoint::FromRaw(1500), CFixedPoint::FromRaw(-250)});
         },
         "\tname={1.500 -0.250}\n",
         Bytes({0x1B, 0, 1, 0, 3, 0, 0x0D, 0, 0xDC, 0x05, 0, 0, 0x0D, 0, 0x06, 0xFF, 0xFF, 0xFF, 4, 0})},
        {[](CScriptWriter& w) { w.WriteFixedPointList(KEYWORD_NAME, {}); }, "", ""},
        {[](CScriptWriter& w) {
             w.WriteIntList(KEYWORD_NAME, {3, -17});
         },
         "\tname={3 -17}\n", Bytes({0x1B, 0, 1, 0, 3, 0, 0x0C, 0, 3, 0, 0, 0, 0x0C, 0, 0xEF, 0xFF, 0xFF, 0xFF, 4, 0})},
        {[](CScriptWriter& w) { w.WriteIntList(KEYWORD_NAME, {}); }, "", ""},
        {[](CScriptWriter& w) { w.WriteSize(3, 4); }, "\tsize=\n\t{\n\t\tx=3\n\t\ty=4\n\t}\n\n",
         Bytes({0x2F, 0, 1, 0, 3, 0, 0x20, 0, 1, 0, 0x0C, 0, 3, 0, 0, 0, 0x21, 0, 1, 0, 0x0C, 0, 4, 0, 0, 0, 4, 0})},
        {[](CScriptWriter& w) { w.WriteFixedPoint(CString("1000"), CFixedPoint::FromRaw(7)); }, "\t1000=0.007\n",
         Bytes({0x0F, 0, 4, 0, '1', '0', '0', '0', 1, 0, 0x0D, 0, 7, 0, 0, 0})},
        {[yes](CScriptWriter& w) { w.WriteTokenValue(CString("k"), yes); }, "\tk=yes\n",
         Bytes({0x0F, 0, 1, 0, 'k', 1, 0, 0x99, 0x27})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written(false, 1, c.calls), c.text);
        EXPECT_EQ(Written(true, 1, c.calls), c.binary) << c.text;
    }
}

TEST(ScriptWriterTest, FixedPointTextForms)
{
    const struct
    {
        int32_t raw;
        const char* text;
    } cases[] = {{1500, "1.500"}, {-1500, "-1.500"},           {-500, "-0.500"},          {7, "0.007"}, {0, "0.000"},
                 {-7, "-0.007"},  {INT32_MIN, "-2147483.648"}, {INT32_MAX, "2147483.647"}};
    for (const auto& c : cases) {
        char buffer[32];
        EXPECT_EQ(std::string(buffer, size_t(CScriptWriter::FormatFixedPoint(buffer, CFixedPoint::FromRaw(c.raw)))),
                  c.text);
    }
    const struct
    {
        int64_t raw;
        const char* text;
    } cases64[] = {{49152, "1.50000"}, {-16384, "-0.50000"}, {1, "0.00003"},
                   {0, "0.00000"},     {-1, "-0.00003"},     {INT64_MIN, "-281474976710656.00000"}};
    for (const auto& c : cases64) {
        char buffer[32];
        EXPECT_EQ(std::string(buffer, size_t(CScriptWriter::FormatFixedPoint64(buffer, CFixedPoint64::FromRaw(c.raw)))),
                  c.text);
    }
}

TEST(ScriptWriterTest, BlocksAndTheTopLevel)
{
    const auto calls = [](CScriptWriter& w) {
        w.BeginBlock(true);
        w.WriteInt(KEYWORD_NAME, 1);
        w.WriteKey(KEYWORD_ID);
        w.BeginBlock(false);
        w.WriteInt(KEYWORD_NAME, 2);
        w.EndBlock(false);
        w.EndBlock(true);
    };
    EXPECT_EQ(Written(false, -1, calls), "\tname=1\n\tid={\t\tname=2\n}\n}\n");
    EXPECT_EQ(Written(false, 0, calls), "\n{\n\tname=1\n\tid={\t\tname=2\n}\n}\n");
    EXPECT_EQ(Written(true, -1, calls), Bytes({0x1B, 0,    1, 0, 0x0C, 0,    1, 0, 0, 0, 0x0B, 0, 1, 0, 3,
                                               0,    0x1B, 0, 1, 0,    0x0C, 0, 2, 0, 0, 0,    4, 0, 4, 0}));
    // A block closed back to depth -1 writes nothing.
    EXPECT_EQ(Written(false, 0, [](CScriptWriter& w) { w.EndBlock(true); }), "");
}

TEST(ScriptWriterTest, RunTimeWordsAreWrittenByTheirText)
{
    const int32_t word = int32_t(GetOrAddTokenId("writer_test_run_time_word"));
    const std::string text = "writer_test_run_time_word";
    std::string expected = Bytes({0x17, 0, int(text.size()), 0}) + text + Bytes({1, 0, 0x0C, 0, 1, 0, 0, 0});
    EXPECT_EQ(Written(true, 0, [word](CScriptWriter& w) { w.WriteInt(word, 1); }), expected);
    EXPECT_EQ(Written(false, 0, [word](CScriptWriter& w) { w.WriteInt(word, 1); }), text + "=1\n");
}

TEST(ScriptWriterTest, Base64BlocksKeepEveryLineAToken)
{
    CByteBuffer bytes;
    for (int i = 0; i < 400; ++i)
        bytes.AppendChar(uint8_t(i));
    const CString base64 = bytes.ToBase64();
    ASSERT_EQ(base64.size(), 536u);
    EXPECT_EQ(Written(false, 1, [&](CScriptWriter& w) { w.WriteBase64Block(KEYWORD_NAME, bytes); }),
              "\tname=\n\t{\n" + base64.substr(0, 510) + "\n" + base64.substr(510) + "\n\t}\n");
    const std::string binary = Written(true, 1, [&](CScriptWriter& w) { w.WriteBase64Block(KEYWORD_NAME, bytes); });
    EXPECT_EQ(binary, Bytes({0x1B, 0, 1, 0, 3, 0, 0x0F, 0, 0xFE, 0x01}) + base64.substr(0, 510) +
                          Bytes({0x0F, 0, 26, 0}) + base64.substr(510) + Bytes({4, 0}));
}

TEST(ScriptWriterTest, WriteObjectWritesTheKeyTextAndTheObject)
{
    class CEmpty : public CPersistent
    {
    };
    CEmpty object;
    EXPECT_EQ(Written(false, 1, [&](CScriptWriter& w) { EXPECT_TRUE(w.WriteObject("1000", object)); }),
              "\t1000=\n\t{\n\t}\n");
    EXPECT_EQ(Written(true, 1, [&](CScriptWriter& w) { w.WriteObject("ab", object); }),
              Bytes({0x0F, 0, 2, 0, 'a', 'b', 1, 0, 3, 0, 4, 0}));
}

TEST(ScriptWriterTest, EveryKindOfStreamGetsTheSameBytes)
{
    const CString longText(3000, 'q');
    const auto calls = [&](CScriptWriter& w) {
        for (int i = 0; i < 200; ++i)
            w.WriteInt(KEYWORD_NAME, i);
        w.WriteKey(KEYWORD_NAME);
        w.WriteString(longText);
        w.SetDepth(400);
        w.WriteBool(KEYWORD_NAME, true);
    };
    for (bool binary : {false, true}) {
        const int32_t mode = binary ? FILE_MODE_BINARY : FILE_MODE_TEXT;
        // A growable buffer, appended to.
        CByteBuffer appended;
        CMemoryFile appendedFile(&appended, true, mode, false);
        {
            CScriptWriter writer(&appendedFile, false);
            writer.SetDepth(1);
            calls(writer);
            // Nothing is held back: the file holds every byte while the writer lives.
            appendedFile.WriteString("!");
        }
        // A fixed block.
        std::vector<uint8_t> block(20000);
        CMemoryFile blockFile(block.data(), int32_t(block.size()), true, mode);
        {
            CScriptWriter writer(&blockFile, false);
            writer.SetDepth(1);
            calls(writer);
            blockFile.WriteString("!");
        }
        // A buffer overwritten from its start.
        CByteBuffer overwritten;
        overwritten.Append(std::string(50, 'x').data(), 50);
        CMemoryFile overwrittenFile(&overwritten, true, mode, false);
        {
            CScriptWriter writer(&overwrittenFile, false);
            writer.SetDepth(1);
            calls(writer);
            overwrittenFile.WriteString("!");
        }
        const std::string expected(reinterpret_cast<const char*>(appended.GetData()), size_t(appended.GetLength()));
        EXPECT_EQ(expected.back(), '!');
        EXPECT_GT(expected.size(), binary ? 2500u : 4500u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), size_t(blockFile.GetLength())), expected);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(overwritten.GetData()), size_t(overwritten.GetLength())),
                  expected);
    }
}

TEST(ScriptWriterTest, QuoteStringEscapesAndCuts)
{
    CString text = "a\\b\"c";
    QuoteString(text);
    EXPECT_EQ(text, "\"a\\\\b\\\"c\"");
    CString longText(600, 'x');
    QuoteString(longText);
    EXPECT_EQ(longText.size(), 511u);
    EXPECT_EQ(longText[0], '"');
}

}  // namespace
