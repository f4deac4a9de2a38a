// Tests of the binary lexer: every item kind as the token readers see, long texts and cut-off input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "tests/support/bytes.h"
#include "tests/support/logcapture.h"

namespace {

struct SItem
{
    int32_t kind;
    std::string text;
    bool operator==(const SItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SItem& item)
{
    return out << "{" << item.kind << ", \"" << item.text << "\"}";
}

// Every token until NextToken gives 0; then it must go on giving 0.
std::vector<SItem> LexBinary(const std::string& bytes)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_BINARY, true);
    file->SetName("message.bin");
    CBinaryLexer lexer(file, true);
    EXPECT_TRUE(lexer.IsBinary());
    std::vector<SItem> items;
    while (lexer.NextToken() != 0) {
        const CToken& token = lexer.GetToken();
        items.push_back({token.GetKind(), std::string(token.GetText(), size_t(token.GetLength()))});
    }
    EXPECT_EQ(lexer.NextToken(), 0);
    EXPECT_EQ(lexer.Peek().GetKind(), TOKEN_END);
    return items;
}

TEST(BinaryLexerTest, TypedItemsReadAsTheirText)
{
    const struct
    {
        std::string bytes;
        SItem item;
    } cases[] = {
        {Bytes({0x0C, 0, 0xFF, 0xFF, 0xFF, 0xFF}), {TOKEN_NUMBER, "-1"}},
        {Bytes({0x14, 0, 0xFF, 0xFF, 0xFF, 0xFF}), {TOKEN_NUMBER, "4294967295"}},
        {Bytes({0x0D, 0, 0xDC, 0x05, 0, 0}), {TOKEN_FIXED_POINT, "1.5"}},
        {Bytes({0x0D, 0, 0x0C, 0xFE, 0xFF, 0xFF}), {TOKEN_FIXED_POINT, "-0.5"}},
        {Bytes({0x0D, 0, 0xB8, 0x0B, 0, 0}), {TOKEN_FIXED_POINT, "3"}},
        {Bytes({0x0E, 0, 1}), {TOKEN_BOOL, "yes"}},
        {Bytes({0x0E, 0, 0}), {TOKEN_BOOL, "no"}},
        {Bytes({0x0E, 0, 7}), {TOKEN_BOOL, "yes"}},
        {Bytes({0x0F, 0, 3, 0, 'a', 'b', 'c'}), {TOKEN_STRING, "abc"}},
        {Bytes({0x0F, 0, 0, 0}), {TOKEN_STRING, ""}},
        {Bytes({0x17, 0, 3, 0, 'Y', 'e', 's'}), {FindTokenId("yes"), "Yes"}},
        {Bytes({0x17, 0, 3, 0, 'q', 'z', 'x'}), {TOKEN_NUMBER, "qzx"}},
        {Bytes({0x90, 0x01, 0, 0xC0, 0, 0, 0, 0, 0, 0}), {TOKEN_LONG_FLOAT, "49152"}},
        {Bytes({0xE7, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), {TOKEN_LONG_NUM, "-1"}},
        {Bytes({0x1B, 0}), {27, "name"}},
        {Bytes({0x01, 0}), {TOKEN_EQUALS, "="}},
        {Bytes({0xF8, 0x01}), {TOKEN_GREATER, "greater"}},
        {Bytes({0x07, 0}), {7, ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LexBinary(c.bytes), std::vector<SItem>{c.item}) << c.item;
}

TEST(BinaryLexerTest, StatementsOfTheFormat)
{
    // name = 5, then an identity block under the key id.
    const std::string bytes = Bytes({0x1B, 0,    1, 0, 0x0C, 0, 5, 0,    0, 0, 0x0B, 0,    1, 0,  3, 0, 0x0B, 0, 1,
                                     0,    0x14, 0, 7, 0,    0, 0, 0xDA, 0, 1, 0,    0x14, 0, 67, 0, 0, 0,    4, 0});
    const std::vector<SItem> expected = {{27, "name"}, {1, "="},   {12, "5"}, {11, "id"}, {1, "="},
                                         {3, "{"},     {11, "id"}, {1, "="},  {12, "7"},  {218, "type"},
                                         {1, "="},     {12, "67"}, {4, "}"}};
    EXPECT_EQ(LexBinary(bytes), expected);
}

TEST(BinaryLexerTest, OverlongTextIsCutLoggedAndConsumed)
{
    CLogCapture log;
    std::string bytes = Bytes({0x0F, 0, 0x58, 0x02});
    bytes += std::string(600, 'x');
    bytes += Bytes({0x0C, 0, 9, 0, 0, 0});
    const std::vector<SItem> expected = {{TOKEN_STRING, std::string(511, 'x')}, {TOKEN_NUMBER, "9"}};
    EXPECT_EQ(LexBinary(bytes), expected);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_KORVATH_ERROR));
    EXPECT_EQ(log.Lines()[0].text, "Error: \"String too long\" in file: \"message.bin\" near line: 1\n");
}

TEST(BinaryLexerTest, InputCutShortEndsReading)
{
    const std::string cases[] = {
        Bytes({0x0C, 0, 1, 2}), Bytes({0x0F, 0, 9, 0, 'a', 'b'}), Bytes({0x0F, 0, 0x58, 0x02, 'a'}),
        Bytes({0x0F, 0}),       Bytes({0x90, 0x01, 1, 2, 3}),     Bytes({0x0E, 0}),
        Bytes({0x1B}),
    };
    for (const std::string& bytes : cases) {
        // A cut-off item is dropped, also when complete items precede it.
        EXPECT_EQ(LexBinary(bytes), std::vector<SItem>{});
        EXPECT_EQ(LexBinary(Bytes({0x03, 0}) + bytes), (std::vector<SItem>{SItem{TOKEN_OPEN_BRACE, "{"}}));
    }
}

}  // namespace
