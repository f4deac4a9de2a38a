// CTextLexer: the tokenizer of the text script format, over any stream or in place over a memory file.
//
// The tokenizer is written once against a small source interface. Over a general stream every byte is
// one ReadChar call; over a memory file the source reads the bytes in place and keeps position, line
// counter, current byte and push-back in locals, leaving the file exactly as byte-by-byte reading would
// have left it. Either way the stream's line counter follows the file rule: a line is counted when a
// byte is read after a line feed.
#include "korvathlib/lexer/textlexer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#if defined(__SSSE3__)
#include <tmmintrin.h>
#endif

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/lexer/tokenregistryindex.h"
#include "korvathlib/memoryfile.h"
#include "qvn_core/virtualfilesystem.h"

namespace {

enum ECharClass : uint8_t
{
    CLASS_WORD = 0,  // belongs to an unquoted word
    CLASS_SPACE = 1,
    CLASS_DELIMITER = 2,
};

constexpr std::array<uint8_t, 256> CharClasses = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 0x09; c <= 0x0D; ++c)
        table[size_t(c)] = CLASS_SPACE;
    table[' '] = CLASS_SPACE;
    for (unsigned char c : {'!', '"', '#', '(', ')', ',', ';', '<', '=', '>', '{', '}'})
        table[c] = CLASS_DELIMITER;
    return table;
}();

inline bool IsSpace(uint8_t c)
{
    return CharClasses[c] == CLASS_SPACE;
}

inline bool IsNumberLike(const char* text, int32_t length)
{
    for (int32_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    }
    return true;
}

// Byte-by-byte reading through the stream's own operations.
class CStreamSource
{
public:
    explicit CStreamSource(CFile& file) : m_File(file) {}

    uint8_t Read() { return m_File.ReadChar(); }
    bool IsGood() { return m_File.IsGood(); }
    void PushBack() { m_File.PushBack(); }
    int32_t GetLine() { return m_File.GetLine(); }
    const CString& GetName() { return m_File.GetName(); }
    void Finish() {}

    // After a white-space byte: the first byte that is not white space (or the end).
    uint8_t SkipSpace()
    {
        uint8_t c = Read();
        while (IsGood() && IsSpace(c))
            c = Read();
        return c;
    }

    // Drops bytes up to and including the next line feed, or to the end.
    void SkipComment()
    {
        while (Read() != '\n' && IsGood()) {
        }
    }

    // The rest of an unquoted word after its first byte: bytes go to text while fewer than
    // CToken::MaxLength are there; the rest is consumed. Returns false when the input ended the word.
    bool ScanWord(char* text, int32_t& length)
    {
        for (;;) {
            const uint8_t c = Read();
            if (!IsGood())
                return false;
            const uint8_t kind = CharClasses[c];
            if (kind == CLASS_SPACE)
                return true;
            if (kind == CLASS_DELIMITER) {
                PushBack();
                return true;
            }
            if (length < CToken::MaxLength)
                text[length++] = char(c);
        }
    }

private:
    CFile& m_File;
};

// Kind of an unquoted word: numbers by their first byte, then keywords and run-time words, then
// number-like words, then strings. The text may be read in 8-byte steps up to its padded length.
// unknown (when given) tells whether the word was looked up and not found.
inline int32_t ClassifyWord(const TokenRegistryDetail::SIndexView& index, const char* text, int32_t length,
                            bool* unknown = nullptr)
{
    if (unknown != nullptr)
        *unknown = false;
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-')
        return TOKEN_NUMBER;
    const int32_t id = TokenRegistryDetail::Find<true>(index, text, size_t(length));
    if (id >= 0)
        return id;
    if (unknown != nullptr)
        *unknown = true;
    return IsNumberLike(text, length) ? TOKEN_NUMBER : TOKEN_STRING;
}

inline int32_t PunctuationKind(uint8_t c)
{
    switch (c) {
    case '(':
        return TOKEN_OPEN_PAREN;
    case ')':
        return TOKEN_CLOSE_PAREN;
    case ',':
        return TOKEN_COMMA;
    case '{':
        return TOKEN_OPEN_BRACE;
    default:
        return TOKEN_CLOSE_BRACE;
    }
}

inline int32_t OperatorKind(uint8_t c, bool withEquals)
{
    if (c == '=')
        return withEquals ? TOKEN_EQ_EQ : TOKEN_EQUALS;
    if (c == '<')
        return withEquals ? TOKEN_LESS_EQ : TOKEN_LESS;
    return withEquals ? TOKEN_GREATER_EQ : TOKEN_GREATER;
}

[[gnu::cold, gnu::noinline]] void LogOverlongString(const CString& name, int32_t line)
{
    LOG_LINE(LOG_KORVATH_ERROR) << "Location: " << name << "(" << line << "): Quoted string longer than max length ("
                                << CToken::MaxLength + 1 << ")\n";
}

template <class Source>
void ReadQuotedString(Source& source, CToken& token)
{
    char* text = token.GetTextBuffer();
    int32_t length = 0;
    bool cut = false;
    // The byte before, as far as escapes go: 0 once an escape has used it up.
    uint8_t previous = 0;
    bool previousKept = false;
    for (;;) {
        const uint8_t c = source.Read();
        if (!source.IsGood())
            break;
        if (c == '"' && previous != '\\')
            break;
        if ((c == '"' || c == '\\') && previous == '\\') {
            // The escaped byte takes the backslash's place.
            if (previousKept)
                text[length - 1] = char(c);
            previous = 0;
            continue;
        }
        previous = c;
        previousKept = length < CToken::MaxLength;
        if (previousKept) {
            text[length++] = char(c);
        } else if (!cut) {
            cut = true;
            LogOverlongString(source.GetName(), source.GetLine());
        }
    }
    token.SetLength(length);
    token.SetKind(TOKEN_STRING);
}

// One token through the stream's byte operations.
template <class Source>
int32_t ReadToken(Source& source, CToken& token, const TokenRegistryDetail::SIndexView& index)
{
    for (;;) {
        uint8_t c = source.Read();
        if (source.IsGood() && IsSpace(c))
            c = source.SkipSpace();
        if (!source.IsGood() && c == 255)
            return 0;
        if (c == '#' || c == ';' || c == '!') {
            source.SkipComment();
            continue;
        }
        char* text = token.GetTextBuffer();
        text[0] = char(c);
        switch (c) {
        case '"':
            ReadQuotedString(source, token);
            return 1;
        case '(':
        case ')':
        case ',':
        case '{':
        case '}':
            token.SetLength(1);
            token.SetKind(PunctuationKind(c));
            return 1;
        case '=':
        case '<':
        case '>': {
            const bool withEquals = source.Read() == '=';
            if (withEquals)
                text[1] = '=';
            else
                source.PushBack();
            token.SetLength(withEquals ? 2 : 1);
            token.SetKind(OperatorKind(c, withEquals));
            return 1;
        }
        default: {
            int32_t length = 1;
            const bool more = source.ScanWord(text, length);
            token.SetLength(length);
            token.SetKind(ClassifyWord(index, text, length));
            return more ? 1 : 0;
        }
        }
    }
}

// Scanning helpers over content that may be read 16 bytes at a time where that many remain; each
// ends with a byte loop for the tail.
#if defined(__SSSE3__)
// Bit i set when byte i ends a word (white space or a delimiter): a byte's low nibble selects a set of
// high nibbles (0: 09-0D, 1: 20-23 28 29 2C, 2: 3B-3E, 3: 7B 7D) which its high nibble must be in.
inline uint32_t WordEndMask(__m128i bytes)
{
    const __m128i lowTable = _mm_setr_epi8(2, 2, 2, 2, 0, 0, 0, 0, 2, 3, 1, 13, 7, 13, 4, 0);
    const __m128i highTable = _mm_setr_epi8(1, 0, 2, 4, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i low = _mm_shuffle_epi8(lowTable, _mm_and_si128(bytes, nibble));
    const __m128i high = _mm_shuffle_epi8(highTable, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble));
    const __m128i none = _mm_cmpeq_epi8(_mm_and_si128(low, high), _mm_setzero_si128());
    return ~uint32_t(_mm_movemask_epi8(none)) & 0xFFFF;
}

inline uint32_t ByteMask(__m128i bytes, char value)
{
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(value))));
}

inline __m128i Load16(const uint8_t* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
#endif

// The first byte at or after p that ends a word (white space or a delimiter), or size.
inline int32_t FindWordEnd(const uint8_t* data, int32_t p, int32_t size)
{
#if defined(__SSSE3__)
    while (p + 16 <= size) {
        const uint32_t ends = WordEndMask(Load16(data + p));
        if (ends != 0)
            return p + __builtin_ctz(ends);
        p += 16;
    }
#endif
    while (p < size && CharClasses[data[p]] == CLASS_WORD)
        ++p;
    return p;
}

// The first quote, backslash or line feed at or after p, or size.
inline int32_t FindStringSpecial(const uint8_t* data, int32_t p, int32_t size)
{
#if defined(__SSSE3__)
    while (p + 16 <= size) {
        const __m128i bytes = Load16(data + p);
        const uint32_t special = ByteMask(bytes, '"') | ByteMask(bytes, '\\') | ByteMask(bytes, '\n');
        if (special != 0)
            return p + __builtin_ctz(special);
        p += 16;
    }
#endif
    while (p < size && data[p] != '"' && data[p] != '\\' && data[p] != '\n')
        ++p;
    return p;
}

// What the first byte of a token starts.
enum EStartClass : uint8_t
{
    START_WORD = 0,
    START_SPACE,
    START_OPERATOR,  // = < >
    START_QUOTE,
    START_PUNCTUATION,  // ( ) , { }
    START_COMMENT,      // # ; !
};

constexpr std::array<uint8_t, 256> StartClasses = [] {
    std::array<uint8_t, 256> table{};
    for (int c = 0x09; c <= 0x0D; ++c)
        table[size_t(c)] = START_SPACE;
    table[' '] = START_SPACE;
    for (unsigned char c : {'=', '<', '>'})
        table[c] = START_OPERATOR;
    table['"'] = START_QUOTE;
    for (unsigned char c : {'(', ')', ',', '{', '}'})
        table[c] = START_PUNCTUATION;
    for (unsigned char c : {'#', ';', '!'})
        table[c] = START_COMMENT;
    return table;
}();

// A quoted string from p (after the opening quote) through the byte loop, for strings with escapes
// or line feeds and for the end of the content. Returns the last byte read.
[[gnu::noinline]] uint8_t ReadQuotedInPlace(const uint8_t* data, int32_t& p, int32_t size, CToken& token,
                                            int32_t& newlines, const CMemoryFile& file, int32_t lineBase)
{
    char* text = token.GetTextBuffer();
    int32_t length = 0;
    bool cut = false;
    uint8_t previous = 0;
    bool previousKept = false;
    uint8_t last = 255;
    for (;;) {
        if (p >= size) {
            ++p;  // the read that meets the end
            break;
        }
        const uint8_t b = data[p++];
        if (b == '"' && previous != '\\') {
            last = '"';
            break;
        }
        if ((b == '"' || b == '\\') && previous == '\\') {
            if (previousKept)
                text[length - 1] = char(b);
            previous = 0;
            continue;
        }
        previous = b;
        previousKept = length < CToken::MaxLength;
        if (previousKept) {
            text[length++] = char(b);
        } else if (!cut) {
            cut = true;
            LogOverlongString(file.GetName(), lineBase + newlines);
        }
        newlines += b == '\n';
    }
    token.SetLength(length);
    token.SetKind(TOKEN_STRING);
    return last;
}

// One token read in place from a memory file's content, leaving the file in the state byte-by-byte
// reading would have left it. Over one call the line counter moves by the rule of the file:
//   line + (start byte is a line feed) + (line feeds read) - (last byte read is a line feed)
//        - (last byte read is a pushed-back line feed)
int32_t ReadTokenInPlace(CMemoryFile& file, CToken& token, const TokenRegistryDetail::SIndexView& index)
{
    const uint8_t* data = file.GetContent();
    const int32_t size = file.GetContentSize();
    const int32_t lineBase = file.GetLine() + (file.GetCurrentChar() == '\n');
    // A pushed-back byte is read again from where it lies.
    int32_t p = file.GetPosition() - (file.IsPushedBack() ? 1 : 0);
    int32_t newlines = 0;
    uint8_t last = 255;
    bool pushed = false;
    int32_t result = 1;
    char* text = token.GetTextBuffer();
    for (;;) {
        // White space runs are short (a line feed and some indentation): bytes one by one.
        uint8_t c = 0;
        uint8_t kind = START_SPACE;
        while (p < size && (kind = StartClasses[c = data[p]]) == START_SPACE) {
            newlines += c == '\n';
            ++p;
        }
        if (p >= size) {
            ++p;  // the read that meets the end; the token is left as it was
            result = 0;
            break;
        }
        ++p;
        if (kind == START_WORD) {
            const int32_t end = FindWordEnd(data, p, size);
            const int32_t length = std::min(end - p, CToken::MaxLength - 1) + 1;
            // The text stays where it lies. The look-up reads it 8 bytes at a time, which the content
            // allows unless the word ends it; then the token's own buffer is read instead.
            const char* word = reinterpret_cast<const char*>(data + p - 1);
            if (p - 1 + ((length + 7) & ~7) <= size) {
                token.SetView(word, length);
                token.SetKind(ClassifyWord(index, word, length));
            } else {
                std::memcpy(text, word, size_t(length));
                token.SetLength(length);
                token.SetKind(ClassifyWord(index, text, length));
            }
            if (end < size) {
                last = data[end];
                p = end + 1;
                if (CharClasses[last] == CLASS_DELIMITER)
                    pushed = true;
                else
                    newlines += last == '\n';
            } else {
                p = end + 1;
                result = 0;
            }
            break;
        }
        if (kind == START_OPERATOR) {
            last = p < size ? data[p] : 255;
            ++p;
            const bool withEquals = last == '=';
            if (!withEquals) {
                pushed = true;
                newlines += last == '\n';
            }
            token.SetView(reinterpret_cast<const char*>(data + p - 2), withEquals ? 2 : 1);
            token.SetKind(OperatorKind(c, withEquals));
            break;
        }
        if (kind == START_QUOTE) {
            // A string without escapes or line feeds is copied whole; others take the byte loop.
            const int32_t special = FindStringSpecial(data, p, size);
            if (special < size && data[special] == '"') {
                if (special - p > CToken::MaxLength)
                    LogOverlongString(file.GetName(), lineBase + newlines);
                token.SetView(reinterpret_cast<const char*>(data + p), std::min(special - p, CToken::MaxLength));
                token.SetKind(TOKEN_STRING);
                p = special + 1;
                last = '"';
            } else {
                last = ReadQuotedInPlace(data, p, size, token, newlines, file, lineBase);
            }
            break;
        }
        if (kind == START_PUNCTUATION) {
            last = c;
            token.SetView(reinterpret_cast<const char*>(data + p - 1), 1);
            token.SetKind(PunctuationKind(c));
            break;
        }
        // A comment: up to and including the next line feed.
        const void* lineFeed = std::memchr(data + p, '\n', size_t(size - p));
        if (lineFeed != nullptr) {
            p = int32_t(static_cast<const uint8_t*>(lineFeed) - data) + 1;
            ++newlines;
        } else {
            p = size + 1;
        }
    }
    const int32_t line = lineBase + newlines - (last == '\n') - (pushed && last == '\n');
    file.SetReadState(p, line, last, pushed);
    return result;
}

// Tokens read ahead in one pass.
constexpr int32_t AheadCapacity = 128;
// A pass stops short of the end of the content by this much, so that a token's bytes and the 8-byte
// reads of the keyword look-up lie inside it; the last tokens are read one by one.
constexpr int32_t AheadMargin = 64;

// Flags of a token read ahead. The stream position after it is the end of its text, plus one with
// AHEAD_TAIL (the closing quote, the byte that ended a word, the byte read after a lone operator);
// AHEAD_PUSHED: that byte is to be read again; AHEAD_UNKNOWN: a word the token registry did not know.
enum : uint16_t
{
    AHEAD_TAIL = 1,
    AHEAD_PUSHED = 2,
    AHEAD_UNKNOWN = 4,
};

// The kind of a word that is no keyword of at most 8 bytes found at the first probe.
[[gnu::noinline]] int32_t ClassifyOtherWord(const TokenRegistryDetail::SIndexView& index, const char* text,
                                            int32_t length, uint64_t hash, uint64_t prefix, uint16_t& flags)
{
    int32_t id = KeywordIndex::Find<true>(text, size_t(length), hash, prefix);
    if (id < 0)
        id = TokenRegistryDetail::FindRunTimeWord<true>(index, text, size_t(length), uint32_t(hash), prefix);
    if (id >= 0)
        return id;
    flags |= AHEAD_UNKNOWN;
    return IsNumberLike(text, length) ? TOKEN_NUMBER : TOKEN_STRING;
}

// ClassifyWord for a word read ahead, with the common case (a number, or a keyword of at most 8 bytes)
// inline. The text may be read in 8-byte steps up to its padded length.
inline int32_t ClassifyAheadWord(const TokenRegistryDetail::SIndexView& index, const char* text, int32_t length,
                                 uint16_t& flags)
{
    const uint8_t first = uint8_t(text[0]);
    if (uint8_t(first - '0') < 10 || first == '-')
        return TOKEN_NUMBER;
    const uint64_t prefix = WordHash::Word<true>(text, size_t(length), 0);
    if (length <= 8) {
        const uint64_t hash = WordHash::Step(WordHash::Start(size_t(length), KeywordIndex::Seed), prefix);
        const KeywordIndex::SSlot& slot = KeywordIndex::Slots[KeywordIndex::SlotOf(hash)];
        if (slot.prefix == prefix && slot.length == length)
            return slot.id;
        return ClassifyOtherWord(index, text, length, hash, prefix, flags);
    }
    return ClassifyOtherWord(index, text, length, TokenRegistryDetail::HashOf<true>(text, size_t(length), prefix),
                             prefix, flags);
}

// Kinds of the one-byte tokens ( ) , { } and of the operators = < > (without a following '=').
constexpr std::array<int32_t, 256> SingleKinds = [] {
    std::array<int32_t, 256> table{};
    table['('] = TOKEN_OPEN_PAREN;
    table[')'] = TOKEN_CLOSE_PAREN;
    table[','] = TOKEN_COMMA;
    table['{'] = TOKEN_OPEN_BRACE;
    table['}'] = TOKEN_CLOSE_BRACE;
    table['='] = TOKEN_EQUALS;
    table['<'] = TOKEN_LESS;
    table['>'] = TOKEN_GREATER;
    return table;
}();

// Where a pass over the content may go: it stops short of the end by the margin, and its byte loops
// run without bounds checks, which the last bytes of their kinds make safe.
struct SAheadBounds
{
    // size - AheadMargin
    int32_t limit;
    // The last byte that is no white space: a run of white space before it ends at it.
    int32_t lastNonSpace;
    // The last byte that ends a word (white space or a delimiter): a word before it ends at it.
    int32_t lastWordEnd;
};

// Plain tokens from cursor on, into out: words and numbers up to the token length, strings without
// escapes or line feeds, operators and braces. Stops at anything else (a comment, a string the byte
// loop must read, an over-long word) and short of the end; cursor is left where the next token begins.
int32_t ReadAheadTokens(const uint8_t* data, int32_t size, const SAheadBounds& bounds, int32_t& cursor,
                        SAheadToken* out, const TokenRegistryDetail::SIndexView& index)
{
    if (cursor >= bounds.limit || cursor > bounds.lastNonSpace || bounds.lastWordEnd < 0)
        return 0;
    const uint8_t* p = data + cursor;
    const uint8_t* const limit = data + bounds.limit;
    const uint8_t* const spaceStop = data + bounds.lastNonSpace;
    const uint8_t* const wordStop = data + bounds.lastWordEnd;
    // A word ending here or later may not be read 8 bytes at a time.
    const uint8_t* const paddedEnd = data + size - 8;
    SAheadToken* token = out;
    SAheadToken* const end = out + AheadCapacity;
    while (token != end) {
        if (p > spaceStop)
            break;
        uint8_t kind;
        while ((kind = StartClasses[*p]) == START_SPACE)
            ++p;
        if (p >= limit)
            break;
        const char* const text = reinterpret_cast<const char*>(p);
        if (kind == START_WORD) {
            if (p >= wordStop)
                break;
            const uint8_t* e = p + 1;
            uint8_t ending;
            while ((ending = CharClasses[*e]) == CLASS_WORD)
                ++e;
            const int32_t length = int32_t(e - p);
            if (length > CToken::MaxLength || e >= paddedEnd)
                break;
            const bool pushed = ending == CLASS_DELIMITER;
            uint16_t flags = pushed ? AHEAD_TAIL | AHEAD_PUSHED : AHEAD_TAIL;
            token->kind = ClassifyAheadWord(index, text, length, flags);
            token->text = text;
            token->length = uint16_t(length);
            token->flags = flags;
            p = e + !pushed;
        } else if (kind == START_OPERATOR) {
            const bool withEquals = p[1] == '=';
            token->text = text;
            token->kind = withEquals ? OperatorKind(*p, true) : SingleKinds[*p];
            token->length = uint16_t(1 + withEquals);
            token->flags = withEquals ? 0 : AHEAD_TAIL | AHEAD_PUSHED;
            p += 1 + withEquals;
        } else if (kind == START_PUNCTUATION) {
            token->text = text;
            token->kind = SingleKinds[*p];
            token->length = 1;
            token->flags = 0;
            ++p;
        } else if (kind == START_QUOTE) {
            const int32_t start = int32_t(p - data) + 1;
            const int32_t special = FindStringSpecial(data, start, size);
            if (special >= bounds.limit || data[special] != '"' || special - start > CToken::MaxLength)
                break;
            token->text = text + 1;
            token->kind = TOKEN_STRING;
            token->length = uint16_t(special - start);
            token->flags = AHEAD_TAIL;
            p = data + special + 1;
        } else {
            break;
        }
        ++token;
    }
    cursor = int32_t(p - data);
    return int32_t(token - out);
}

int32_t CountLineFeeds(const uint8_t* data, int32_t from, int32_t to)
{
    int32_t count = 0;
    int32_t i = from;
#if defined(__SSSE3__)
    for (; i + 16 <= to; i += 16)
        count += __builtin_popcount(ByteMask(Load16(data + i), '\n'));
#endif
    for (; i < to; ++i)
        count += data[i] == '\n';
    return count;
}

}  // namespace

CTextLexer::CTextLexer(CFile* stream, bool ownsStream)
    : CLexer(stream, ownsStream), m_Index(&TokenRegistryDetail::GetIndexView())
{
    UseMemoryFile(dynamic_cast<CMemoryFile*>(stream));
}

CTextLexer::CTextLexer(const CString& path) : CLexer(nullptr, true), m_Index(&TokenRegistryDetail::GetIndexView())
{
    auto buffer = std::make_unique<CByteBuffer>();
    CVirtualFileSystem::ReadWholeFile(path, *buffer);
    auto* memory = new CMemoryFile(buffer.release(), false, FILE_MODE_TEXT, true);
    memory->SetName(path);
    m_Stream = memory;
    UseMemoryFile(memory);
}

void CTextLexer::UseMemoryFile(CMemoryFile* memory)
{
    if (memory == nullptr || memory->IsWide() || memory->HasOverflowed())
        return;
    m_Memory = memory;
    m_Ahead.resize(AheadCapacity);
    m_WordsAdded = m_Index->wordsAdded;
    if (memory->GetPosition() == 0 && memory->GetContentSize() >= 3) {
        const uint8_t* data = memory->GetContent();
        if (data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
            memory->Seek(3);
    }
}

CTextLexer::~CTextLexer()
{
    HandBack();
}

int32_t CTextLexer::GetLine() const
{
    HandBack();
    return CLexer::GetLine();
}

void CTextLexer::HandBack() const
{
    if (m_HandedBack == m_AheadNext)
        return;
    const SAheadToken& last = m_AheadNext[-1];
    const uint8_t* data = m_Memory->GetContent();
    const int32_t position =
        int32_t(reinterpret_cast<const uint8_t*>(last.text) - data) + last.length + (last.flags & AHEAD_TAIL);
    const bool pushed = (last.flags & AHEAD_PUSHED) != 0;
    const uint8_t current = data[position - 1];
    const int32_t lineFeeds = CountLineFeeds(data, m_LineFrom, position);
    m_LineBase += lineFeeds;
    m_LineFrom = position;
    const int32_t line = m_LineBase - (current == '\n') - (pushed && current == '\n');
    m_Memory->SetReadState(position, line, current, pushed);
    m_HandedBack = m_AheadNext;
}

void CTextLexer::LookAgain()
{
    m_WordsSeen = m_Index->wordsAdded->load(std::memory_order_acquire);
    SAheadToken* ahead = m_Ahead.data();
    for (SAheadToken* token = ahead + (m_AheadNext - ahead); token != ahead + (m_AheadEnd - ahead); ++token) {
        if ((token->flags & AHEAD_UNKNOWN) != 0) {
            token->flags &= uint16_t(~AHEAD_UNKNOWN);
            token->kind = ClassifyAheadWord(*m_Index, token->text, token->length, token->flags);
        }
    }
}

void CTextLexer::ReadAhead()
{
    HandBack();
    m_WordsSeen = m_Index->wordsAdded->load(std::memory_order_acquire);
    CMemoryFile& file = *m_Memory;
    const uint8_t* data = file.GetContent();
    const int32_t size = file.GetContentSize();
    if (size != m_BoundsSize) {
        // The bounds hold while the content keeps its size; they are found again when it changes.
        m_BoundsSize = size;
        int32_t i = size - 1;
        while (i >= 0 && IsSpace(data[i]))
            --i;
        m_LastNonSpace = i;
        i = size - 1;
        while (i >= 0 && CharClasses[data[i]] == CLASS_WORD)
            --i;
        m_LastWordEnd = i;
    }
    const SAheadBounds bounds{size - AheadMargin, m_LastNonSpace, m_LastWordEnd};
    // The file may have been moved since the last pass.
    int32_t cursor = file.GetPosition() - (file.IsPushedBack() ? 1 : 0);
    m_LineBase = file.GetLine() + (file.GetCurrentChar() == '\n');
    m_LineFrom = cursor;
    SAheadToken* ahead = m_Ahead.data();
    const int32_t count = cursor >= 0 ? ReadAheadTokens(data, size, bounds, cursor, ahead, *m_Index) : 0;
    m_AheadNext = ahead;
    m_AheadEnd = ahead + count;
    m_HandedBack = ahead;
}

bool CTextLexer::ReadAheadBatch()
{
    if (m_Memory == nullptr || m_Held)
        return false;
    if (m_AheadNext == m_AheadEnd)
        ReadAhead();
    else if (m_WordsAdded->load(std::memory_order_acquire) != m_WordsSeen)
        LookAgain();
    return m_AheadNext != m_AheadEnd;
}

int32_t CTextLexer::NextToken()
{
    int32_t result;
    if (TakeHeld(result))
        return result;
    if (m_Memory != nullptr) {
        if (m_AheadNext == m_AheadEnd)
            ReadAhead();
        else if (m_WordsAdded->load(std::memory_order_acquire) != m_WordsSeen)
            LookAgain();
        if (m_AheadNext != m_AheadEnd) {
            TakeAhead();
            result = 1;
        } else {
            result = ReadTokenInPlace(*m_Memory, m_Token, *m_Index);
        }
    } else {
        CStreamSource source(*m_Stream);
        result = ReadToken(source, m_Token, *m_Index);
    }
    m_LastResult = result;
    return result;
}
