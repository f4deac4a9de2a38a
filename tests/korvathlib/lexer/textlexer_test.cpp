// Tests of the text lexer: token kinds, texts and lines for the format's constructs, bad input, and the
// in-place memory path agreeing with the byte-by-byte stream path on every case.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/lexer/keywordtokentable.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "tests/support/logcapture.h"
#include "tests/support/streamonlyfile.h"
#include "tests/support/vfsfixture.h"

namespace {

struct SLexed
{
    int32_t kind;
    std::string text;
    int32_t line;
    int32_t result;
    bool operator==(const SLexed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SLexed& t)
{
    return out << "{" << t.kind << ", \"" << t.text << "\", line " << t.line << ", " << t.result << "}";
}

// Every token up to the end of input, with NextToken's result (the last one may carry 0 and a text).
std::vector<SLexed> LexAll(CLexer& lexer)
{
    std::vector<SLexed> tokens;
    for (int guard = 0; guard < 100000; ++guard) {
        const CToken before = lexer.GetToken();
        const int32_t result = lexer.NextToken();
        const CToken& token = lexer.GetToken();
        if (result == 0) {
            // The end; a word that ran into it is still in the token.
            if (token.GetKind() != before.GetKind() || std::string(token.GetText()) != before.GetText())
                tokens.push_back({token.GetKind(), token.GetText(), lexer.GetLine(), 0});
            break;
        }
        tokens.push_back({token.GetKind(), token.GetText(), lexer.GetLine(), result});
    }
    return tokens;
}

std::vector<SLexed> LexMemory(const std::string& text)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName("test.txt");
    CTextLexer lexer(file, true);
    return LexAll(lexer);
}

std::vector<SLexed> LexStream(const std::string& text)
{
    CTextLexer lexer(new CStreamOnlyFile(text, "test.txt"), true);
    return LexAll(lexer);
}

// Both paths, which must agree.
std::vector<SLexed> Lex(const std::string& text)
{
    std::vector<SLexed> memory = LexMemory(text);
    EXPECT_EQ(memory, LexStream(text)) << "memory and stream paths differ on: " << text;
    return memory;
}

int32_t Id(const char* word)
{
    return FindTokenId(word);
}

}  // namespace

TEST(CTextLexer, TokenSequences)
{
    const std::string unknown = "zqxv_unknown_word";
    struct
    {
        std::string input;
        std::vector<SLexed> expected;
    } cases[] = {
        {"name=key", {{Id("name"), "name", 1, 1}, {TOKEN_EQUALS, "=", 1, 1}, {Id("key"), "key", 1, 0}}},
        {"name >= 5\n", {{Id("name"), "name", 1, 1}, {TOKEN_GREATER_EQ, ">=", 1, 1}, {TOKEN_NUMBER, "5", 1, 1}}},
        {"name=>5\n",
         {{Id("name"), "name", 1, 1},
          {TOKEN_EQUALS, "=", 1, 1},
          {TOKEN_GREATER, ">", 1, 1},
          {TOKEN_NUMBER, "5", 1, 1}}},
        {"a<b <= g == d\n",
         {{Id("a"), "a", 1, 1},
          {TOKEN_LESS, "<", 1, 1},
          {Id("b"), "b", 1, 1},
          {TOKEN_LESS_EQ, "<=", 1, 1},
          {Id("g"), "g", 1, 1},
          {TOKEN_EQ_EQ, "==", 1, 1},
          {Id("d"), "d", 1, 1}}},
        {"{ ( ) , }\n",
         {{TOKEN_OPEN_BRACE, "{", 1, 1},
          {TOKEN_OPEN_PAREN, "(", 1, 1},
          {TOKEN_CLOSE_PAREN, ")", 1, 1},
          {TOKEN_COMMA, ",", 1, 1},
          {TOKEN_CLOSE_BRACE, "}", 1, 1}}},
        {"key = yes # a comment\n; whole line\n! another\nx",
         {{Id("key"), "key", 1, 1}, {TOKEN_EQUALS, "=", 1, 1}, {Id("yes"), "yes", 1, 1}, {Id("x"), "x", 4, 0}}},
        // The exclamation mark starts a comment, so != never forms in text.
        {"x != 5\n", {{Id("x"), "x", 1, 1}}},
        // Numbers by their first byte; other digit-and-point words are numbers only when unknown.
        {"1066.9.15 -5 5abc -x .5 " + unknown + "\n",
         {{TOKEN_NUMBER, "1066.9.15", 1, 1},
          {TOKEN_NUMBER, "-5", 1, 1},
          {TOKEN_NUMBER, "5abc", 1, 1},
          {TOKEN_NUMBER, "-x", 1, 1},
          {TOKEN_NUMBER, ".5", 1, 1},
          {TOKEN_STRING, unknown, 1, 1}}},
        // Keyword spellings of the operators, and letter case.
        {"greater_eq NOT_EQ YES\n",
         {{TOKEN_GREATER_EQ, "greater_eq", 1, 1}, {TOKEN_NOT_EQ, "NOT_EQ", 1, 1}, {Id("yes"), "YES", 1, 1}}},
        {R"("say \"hi\"" "a\\b" "a\nb" "x\\" "")",
         {{TOKEN_STRING, R"(say "hi")", 1, 1},
          {TOKEN_STRING, R"(a\b)", 1, 1},
          {TOKEN_STRING, R"(a\nb)", 1, 1},
          {TOKEN_STRING, R"(x\)", 1, 1},
          {TOKEN_STRING, "", 1, 1}}},
        // A string spanning lines reports the line where it ends; a quoted keyword stays a string.
        {"\"two\nlines\" \"yes\"\n", {{TOKEN_STRING, "two\nlines", 2, 1}, {TOKEN_STRING, "yes", 2, 1}}},
        // The line feed read after '=' is pushed back and counted once.
        {"a =\nb\n\n  x\n",
         {{Id("a"), "a", 1, 1}, {TOKEN_EQUALS, "=", 0, 1}, {Id("b"), "b", 2, 1}, {Id("x"), "x", 4, 1}}},
        {"", {}},
        {"  \n\t\r\n", {}},
        {"# only a comment", {}},
        // An unterminated string ends cleanly with what it holds.
        {"x = \"open", {{Id("x"), "x", 1, 1}, {TOKEN_EQUALS, "=", 1, 1}, {TOKEN_STRING, "open", 1, 1}}},
        // Bytes from 0x80 and control bytes belong to words.
        {"\xC9tienne\x01 x\n", {{TOKEN_STRING, "\xC9tienne\x01", 1, 1}, {Id("x"), "x", 1, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lex(c.input), c.expected) << "input: " << c.input;
}

TEST(CTextLexer, ByteOrderMarkAtTheStartOfAMemoryFileIsSkipped)
{
    const std::vector<SLexed> expected = {
        {Id("key"), "key", 1, 1}, {TOKEN_EQUALS, "=", 1, 1}, {TOKEN_NUMBER, "1", 1, 1}};
    EXPECT_EQ(LexMemory("\xEF\xBB\xBFkey=1\n"), expected);
}

TEST(CTextLexer, OverlongStringIsCutWithOneLogLine)
{
    CLogCapture capture;
    const std::string body(600, 's');
    const auto tokens = LexMemory("a = \"" + body + "\" b\n");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[2].text, body.substr(0, 511));
    EXPECT_EQ(tokens[3].text, "b");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].channel, uint32_t(LOG_KORVATH_ERROR));
    EXPECT_EQ(capture.Lines()[0].text, "Location: test.txt(1): Quoted string longer than max length (512)\n");
    EXPECT_EQ(Lex("a = \"" + body + "\" b\n"), tokens);
}

TEST(CTextLexer, OverlongWordIsCutAndTheRestConsumed)
{
    const std::string word(700, 'w');
    const auto tokens = Lex(word + "=1\n");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, word.substr(0, 511));
    EXPECT_EQ(tokens[0].kind, TOKEN_STRING);
    EXPECT_EQ(tokens[1].kind, TOKEN_EQUALS);
}

TEST(CTextLexer, PeekHoldsTheTokenUntilTaken)
{
    auto* buffer = new CByteBuffer;
    buffer->Append("a b", 3);
    CTextLexer lexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true);
    EXPECT_EQ(lexer.Peek().GetKind(), Id("a"));
    EXPECT_EQ(lexer.Peek().GetKind(), Id("a"));
    EXPECT_EQ(lexer.NextToken(), 1);
    EXPECT_EQ(lexer.GetToken().GetKind(), Id("a"));
    // A word that runs into the end is not seen by a peeking reader.
    EXPECT_EQ(lexer.Peek().GetKind(), TOKEN_END);
    EXPECT_EQ(lexer.NextToken(), 0);
    EXPECT_EQ(lexer.NextToken(), 0);
}

namespace {

// A long script made of every construct in a fixed random order, so that memory files are read ahead
// in passes and handed to the byte loop around comments, escapes, line feeds in strings, over-long
// words and the end.
std::string LongScript()
{
    const std::string fragments[] = {
        "key=value\n\t\t",
        "name = \"Quoted name\"\n",
        "date=1066.9.15 ",
        "list={1 2 3}\n\t",
        "# a comment = { x\n",
        "s=\"esc\\\"aped\"\n",
        "s=\"two\nlines\"\n",
        "a<=b c>d e==f g<h i=j\r\n",
        "(x,y)",
        std::string(600, 'w') + "\n",
        "zqxv_unknown=-5.25 ",
        "\"\"",
        "}{",
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n",
    };
    std::mt19937 random(7);
    std::string text;
    while (text.size() < 20000)
        text += fragments[random() % std::size(fragments)];
    return text;
}

// The bytes and lines a file gives after a lexer has taken count tokens from it and ended.
std::string RestAfter(CFile& file, int count, int32_t seek = -1)
{
    {
        CTextLexer lexer(&file, false);
        if (seek >= 0)
            file.Seek(seek);
        for (int i = 0; i < count; ++i)
            lexer.NextToken();
    }
    std::string rest;
    for (int i = 0; i < 40; ++i) {
        rest += char(file.ReadChar());
        rest += '@';
        rest += std::to_string(file.GetLine());
        rest += ' ';
    }
    return rest;
}

}  // namespace

TEST(CTextLexer, LongInputReadsAsTheByteByBytePathReadsIt)
{
    const std::string text = LongScript();
    EXPECT_GT(Lex(text).size(), 1000u);
    EXPECT_GT(Lex(text.substr(0, 9001)).size(), 300u);
}

TEST(CTextLexer, AMemoryFileIsLeftAsByteByByteReadingLeavesIt)
{
    const std::string text = LongScript();
    for (const int count : {1, 2, 3, 50, 129, 300, 2000}) {
        for (const int32_t seek : {-1, 5}) {
            CMemoryFile memory(reinterpret_cast<uint8_t*>(const_cast<char*>(text.data())), int32_t(text.size()), false,
                               FILE_MODE_TEXT);
            CStreamOnlyFile stream(seek >= 0 ? text.substr(size_t(seek)) : text, "test.txt");
            const std::string expected = RestAfter(stream, count);
            EXPECT_EQ(RestAfter(memory, count, seek), expected) << count << " tokens, seek " << seek;
        }
    }
}

TEST(CTextLexer, AWordAddedWhileTokensAreReadAheadHasItsId)
{
    static int run = 0;
    const std::string word = "zz_added_while_reading_" + std::to_string(run++);
    ASSERT_LT(FindTokenId(word.c_str()), 0);
    std::string text = "key=" + word + "\nkey=" + word + "\n";
    text += std::string(200, ' ') + "end\n";
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CTextLexer lexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true);
    for (int i = 0; i < 3; ++i)
        lexer.Next();
    EXPECT_EQ(lexer.GetToken().GetKind(), TOKEN_STRING);
    const int32_t id = int32_t(GetOrAddTokenId(CString(word.c_str())));
    for (int i = 0; i < 3; ++i)
        lexer.Next();
    EXPECT_EQ(lexer.GetToken().GetKind(), id);
    EXPECT_EQ(lexer.GetToken().GetString(), CString(word.c_str()));
}

// Words are classified in the pass that reads them ahead and in the byte loop; both must give every
// keyword in any letter case its id, and words one change away from a keyword their word kind.
TEST(CTextLexer, KeywordsInAnyCaseAndNearMissesGetTheirKinds)
{
    std::map<std::string, int32_t> model;
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        return text;
    };
    for (const SKeywordToken& record : GetKeywordTokenTable())
        model[lower(record.text)] = record.id;
    const auto expected = [&](const std::string& word) {
        if ((word[0] >= '0' && word[0] <= '9') || word[0] == '-')
            return int32_t(TOKEN_NUMBER);
        const auto found = model.find(lower(word));
        if (found != model.end())
            return found->second;
        return word.find_first_not_of("0123456789-.") == std::string::npos ? int32_t(TOKEN_NUMBER)
                                                                           : int32_t(TOKEN_STRING);
    };
    std::string text;
    std::vector<SLexed> wanted;
    for (const SKeywordToken& record : GetKeywordTokenTable()) {
        std::string upper = record.text;
        for (char& c : upper)
            c = char(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        std::string changed = record.text;
        changed.back() = char(changed.back() == 'z' ? 'y' : 'z');
        for (const std::string& word : {std::string(record.text), upper, std::string(record.text) + "_x", changed}) {
            text += word + (wanted.size() % 3 == 0 ? "=" : "\n");
            wanted.push_back({expected(word), word, 0, 1});
            if (wanted.size() % 3 == 1)
                wanted.push_back({TOKEN_EQUALS, "=", 0, 1});
        }
    }
    std::vector<SLexed> lexed = Lex(text);
    for (SLexed& token : lexed)
        token.line = 0;
    ASSERT_EQ(lexed.size(), wanted.size());
    for (size_t i = 0; i < lexed.size(); ++i)
        ASSERT_EQ(lexed[i], wanted[i]) << i;
}

TEST(CTextLexer, TokensTakenInBatchesAreThoseNextGives)
{
    const std::string text = LongScript();
    const std::vector<SLexed> expected = LexStream(text);
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CTextLexer lexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true);
    std::vector<SLexed> taken;
    size_t batches = 0;
    for (int guard = 0; guard < 100000; ++guard) {
        const SAheadToken* begin;
        const SAheadToken* end;
        if (lexer.TakeBatch(begin, end)) {
            ++batches;
            for (const SAheadToken* token = begin; token != end; ++token)
                taken.push_back({token->kind, std::string(token->text, token->length), 0, 1});
            // The current token and the line are those of the batch's last token.
            EXPECT_EQ(lexer.GetToken().GetKind(), end[-1].kind);
            EXPECT_EQ(lexer.GetToken().GetView(), std::string_view(end[-1].text, end[-1].length));
            taken.back().line = lexer.GetLine();
            continue;
        }
        const int32_t result = lexer.NextToken();
        if (result == 0)
            break;
        taken.push_back({lexer.GetToken().GetKind(), lexer.GetToken().GetText(), lexer.GetLine(), result});
    }
    EXPECT_GT(batches, 10u);
    ASSERT_EQ(taken.size(), expected.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        if (taken[i].line == 0)
            taken[i].line = expected[i].line;
        ASSERT_EQ(taken[i], expected[i]) << i;
    }
}

TEST(CTextLexer, PeekAheadHoldsBackWhileATokenIsHeldOrAWordWasAdded)
{
    const std::string word = "zz_added_while_batched";
    ASSERT_LT(FindTokenId(word.c_str()), 0);
    std::string text = "a=b c=" + word + " " + std::string(200, ' ') + "end\n";
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CTextLexer lexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true);
    EXPECT_EQ(lexer.PeekAhead(1), nullptr);
    lexer.Next();
    const SAheadToken* ahead = lexer.PeekAhead(5);
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(lexer.PeekAhead(7), nullptr);
    EXPECT_EQ(ahead[4].kind, TOKEN_STRING);
    lexer.Peek();
    EXPECT_EQ(lexer.PeekAhead(1), nullptr);
    lexer.Next();
    GetOrAddTokenId(CString(word.c_str()));
    EXPECT_EQ(lexer.PeekAhead(1), nullptr);
    // A batch looks again at the words it did not know.
    const SAheadToken* begin;
    const SAheadToken* end;
    ASSERT_TRUE(lexer.TakeBatch(begin, end));
    EXPECT_EQ(begin[3].kind, FindTokenId(word.c_str()));
}

class CTextLexerFile : public CVirtualFileSystemTest
{
};

TEST_F(CTextLexerFile, ReadsAFileOfTheVirtualFileSystemByPath)
{
    MountAll();
    m_Content.WriteFile("common/test.txt", "key = yes\n");
    CTextLexer lexer(CString("common/test.txt"));
    const std::vector<SLexed> expected = {
        {Id("key"), "key", 1, 1}, {TOKEN_EQUALS, "=", 1, 1}, {Id("yes"), "yes", 1, 1}};
    EXPECT_EQ(LexAll(lexer), expected);
    EXPECT_EQ(lexer.GetName(), "common/test.txt");
}

TEST_F(CTextLexerFile, AMissingFileThrows)
{
    MountAll();
    CLogCapture capture;
    EXPECT_THROW(CTextLexer(CString("common/missing.txt")), CFileException);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text.rfind("Could not open file: common/missing.txt", 0), 0u);
}
