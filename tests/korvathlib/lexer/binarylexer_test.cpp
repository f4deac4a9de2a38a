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
#include "tests/support/streamonlyfile.h"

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

// Items of every kind, many times over, with an over-long string among them and an item cut short at
// the end: a memory file is decoded many items at a time, other files item by item.
std::string LongMessage()
{
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        bytes += Bytes({0x1B, 0, 1, 0, 0x0C, 0, i & 0xFF, 1, 0, 0x80});
        bytes += Bytes({0x0B, 0, 1, 0, 3, 0, 0x14, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0D, 0, i & 0xFF, 0x0B, 0, 0});
        bytes += Bytes({0x0E, 0, i & 1, 0x0F, 0, 3, 0, 'a', 'b', 'c', 0x17, 0, 3, 0, 'y', 'E', 's'});
        bytes += Bytes({0x17, 0, 4, 0, 'q', 'z', 'x', char('a' + i % 26), 0x90, 0x01, 1, 2, 3, 4, 5, 6, 7, 0x88});
        bytes += Bytes({0xE7, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0xF8, 0x01});
        if (i == 150)
            bytes += Bytes({0x0F, 0, 0x58, 0x02}) + std::string(600, 'x');
    }
    return bytes + Bytes({0x0C, 0, 1});
}

TEST(BinaryLexerTest, ItemsTakenInBatchesAreThoseReadOneByOne)
{
    const std::string bytes = LongMessage();
    CLogCapture log;
    std::vector<SItem> expected;
    CStreamOnlyFile stream(bytes, "message.bin");
    {
        CBinaryLexer lexer(&stream, false);
        while (lexer.NextToken() != 0)
            expected.push_back({lexer.GetToken().GetKind(), lexer.GetToken().GetText()});
    }
    ASSERT_GT(expected.size(), 3000u);

    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    CMemoryFile file(buffer, false, FILE_MODE_BINARY, true);
    std::vector<SItem> taken;
    size_t batches = 0;
    {
        CBinaryLexer lexer(&file, false);
        for (;;) {
            const SAheadToken* begin;
            const SAheadToken* end;
            if (lexer.TakeBatch(begin, end)) {
                ++batches;
                for (const SAheadToken* token = begin; token != end; ++token)
                    taken.push_back({token->kind, std::string(token->text, token->length)});
                EXPECT_EQ(lexer.GetToken().GetView(), std::string_view(end[-1].text, end[-1].length));
                continue;
            }
            if (lexer.NextToken() == 0)
                break;
            taken.push_back({lexer.GetToken().GetKind(), lexer.GetToken().GetText()});
        }
    }
    EXPECT_GT(batches, 20u);
    EXPECT_EQ(taken, expected);
    // Both logged the over-long string once; the cut item's id was read, as one by one it is.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(file.GetPosition(), int32_t(bytes.size()) - 1);
}

TEST(BinaryLexerTest, NumberTextsStayWithTheTokensTakenAndWordsAddedAreFoundAgain)
{
    const std::string word = "zz_binary_added_while_batched";
    ASSERT_LT(FindTokenId(word.c_str()), 0);
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        bytes += Bytes({0x0C, 0, i, 0, 0, 0});
    bytes += Bytes({0x17, 0, int(word.size()), 0}) + word;
    for (int i = 0; i < 200; ++i)
        bytes += Bytes({0x0C, 0, i, 1, 0, 0});
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    CBinaryLexer lexer(new CMemoryFile(buffer, false, FILE_MODE_BINARY, true), true);
    ASSERT_EQ(lexer.Next(), 1);
    // A token taken keeps its number while the lexer decodes further items into the same room.
    const CToken first = lexer.GetToken();
    CToken shared;
    shared.ShareFrom(lexer.GetToken());
    for (int i = 1; i < 200; ++i)
        ASSERT_EQ(lexer.Next(), 1);
    EXPECT_EQ(lexer.GetToken().GetView(), "199");
    ASSERT_NE(lexer.PeekAhead(1), nullptr);
    EXPECT_EQ(lexer.PeekAhead(1)->kind, TOKEN_NUMBER);
    GetOrAddTokenId(CString(word.c_str()));
    EXPECT_EQ(lexer.PeekAhead(1), nullptr);
    ASSERT_EQ(lexer.Next(), 1);
    EXPECT_EQ(lexer.GetToken().GetKind(), FindTokenId(word.c_str()));
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(lexer.Next(), 1);
    EXPECT_EQ(lexer.GetToken().GetView(), "455");
    EXPECT_EQ(first.GetView(), "0");
    EXPECT_EQ(shared.GetView(), "0");
    EXPECT_EQ(lexer.Next(), 0);
}

}  // namespace
