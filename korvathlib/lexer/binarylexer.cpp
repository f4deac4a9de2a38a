// CBinaryLexer: turns each item of the binary script format into the token the text form would give.
#include "korvathlib/lexer/binarylexer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/lexer/tokenregistryindex.h"
#include "korvathlib/memoryfile.h"
#include "qvn_core/file.h"

namespace {

template <class Int>
bool ReadLittleEndian(CFile& stream, Int& value)
{
    uint8_t bytes[sizeof(Int)];
    if (!stream.Read(bytes, int32_t(sizeof(Int))))
        return false;
    uint64_t bits = 0;
    for (size_t i = sizeof(Int); i-- > 0;)
        bits = (bits << 8) | bytes[i];
    value = Int(bits);
    return true;
}

template <class Int>
void SetDecimal(CToken& token, Int value)
{
    char* text = token.GetTextBuffer();
    token.SetLength(int32_t(std::to_chars(text, text + CToken::MaxLength, value).ptr - text));
}

// Items decoded ahead in one pass, and the room for the text of each number among them: the longest
// is a 64-bit integer ("-9223372036854775808").
constexpr int32_t AheadItems = 128;
constexpr int32_t NumberTextSize = 24;

// A word the token registry did not know when it was read ahead.
constexpr uint16_t AheadUnknownWord = 1;

template <class Int>
Int LittleEndianAt(const uint8_t* at)
{
    uint64_t bits = 0;
    for (size_t i = sizeof(Int); i-- > 0;)
        bits = (bits << 8) | at[i];
    return Int(bits);
}

template <class Int>
int32_t DecimalTo(char* text, Int value)
{
    return int32_t(std::to_chars(text, text + NumberTextSize, value).ptr - text);
}

// The kind of a word item: its token id, or a number when the registry does not know it.
int32_t WordKind(const char* text, int32_t length, uint16_t& flags)
{
    const int32_t known = FindTokenId(text, size_t(length));
    if (known >= 0)
        return known;
    flags |= AheadUnknownWord;
    return TOKEN_NUMBER;
}

}  // namespace

CBinaryLexer::CBinaryLexer(CFile* stream, bool ownsStream) : CLexer(stream, ownsStream)
{
    InitTokenRegistry();
    auto* memory = dynamic_cast<CMemoryFile*>(stream);
    if (memory == nullptr || memory->HasOverflowed())
        return;
    m_Memory = memory;
    m_Ahead.resize(AheadItems);
    m_AheadEnds.resize(AheadItems);
    m_NumberTexts.resize(size_t(AheadItems) * NumberTextSize);
    m_WordsAdded = TokenRegistryDetail::GetIndexView().wordsAdded;
}

CBinaryLexer::~CBinaryLexer()
{
    HandBack();
}

int32_t CBinaryLexer::GetLine() const
{
    HandBack();
    return CLexer::GetLine();
}

void CBinaryLexer::HandBack() const
{
    if (m_HandedBack == m_AheadNext)
        return;
    // Reading items only moves the position.
    const int32_t position = m_AheadEnds[size_t(m_AheadNext - m_Ahead.data()) - 1];
    m_Memory->SetReadState(position, m_Memory->GetLine(), m_Memory->GetCurrentChar(), m_Memory->IsPushedBack());
    m_HandedBack = m_AheadNext;
}

void CBinaryLexer::ReadAhead()
{
    HandBack();
    m_WordsSeen = m_WordsAdded->load(std::memory_order_acquire);
    SAheadToken* const ahead = m_Ahead.data();
    m_AheadNext = ahead;
    m_AheadEnd = ahead;
    m_HandedBack = ahead;
    CMemoryFile& file = *m_Memory;
    if (m_Ended || !file.IsGood())
        return;
    const uint8_t* const data = file.GetContent();
    const int32_t size = file.GetContentSize();
    int32_t p = file.GetPosition();
    int32_t count = 0;
    // Items cut short, and texts of 512 bytes or more (which are logged), are left to NextToken.
    while (count < AheadItems && size - p >= 2) {
        SAheadToken& token = ahead[count];
        char* number = m_NumberTexts.data() + size_t(count) * NumberTextSize;
        const uint16_t id = LittleEndianAt<uint16_t>(data + p);
        const uint8_t* payload = data + p + 2;
        const int32_t left = size - p - 2;
        int32_t used = 0;
        token.flags = 0;
        switch (id) {
        case BINARY_INT:
        case BINARY_UINT:
        case BINARY_FIXED_POINT:
            if (left < 4)
                break;
            used = 4;
            token.text = number;
            token.flags = SAheadToken::TransientText;
            if (id == BINARY_INT) {
                token.kind = TOKEN_NUMBER;
                token.length = uint16_t(DecimalTo(number, LittleEndianAt<int32_t>(payload)));
            } else if (id == BINARY_UINT) {
                token.kind = TOKEN_NUMBER;
                token.length = uint16_t(DecimalTo(number, LittleEndianAt<uint32_t>(payload)));
            } else {
                token.kind = TOKEN_FIXED_POINT;
                const CFixedPoint value = CFixedPoint::FromRaw(LittleEndianAt<int32_t>(payload));
                token.length = uint16_t(FormatFixedToBuffer(number, value, -1) - number - 1);
            }
            break;
        case BINARY_LONG_FLOAT:
        case BINARY_LONG_NUM:
            if (left < 8)
                break;
            used = 8;
            token.text = number;
            token.flags = SAheadToken::TransientText;
            token.kind = id;
            token.length = uint16_t(DecimalTo(number, LittleEndianAt<int64_t>(payload)));
            break;
        case BINARY_BOOL:
            if (left < 1)
                break;
            used = 1;
            token.kind = TOKEN_BOOL;
            token.text = payload[0] != 0 ? "yes" : "no";
            token.length = payload[0] != 0 ? 3 : 2;
            break;
        case BINARY_STRING:
        case BINARY_WORD: {
            if (left < 2)
                break;
            const int32_t length = LittleEndianAt<uint16_t>(payload);
            if (length > CToken::MaxLength || left - 2 < length)
                break;
            used = 2 + length;
            token.text = reinterpret_cast<const char*>(payload + 2);
            token.length = uint16_t(length);
            token.kind = id == BINARY_STRING ? TOKEN_STRING : WordKind(token.text, length, token.flags);
            break;
        }
        default: {
            const CString& text = GetKeywordText(id);
            token.kind = id;
            token.text = text.data();
            token.length = uint16_t(std::min(text.size(), size_t(CToken::MaxLength)));
            used = -1;
            break;
        }
        }
        if (used == 0)
            break;
        p += 2 + std::max(used, 0);
        m_AheadEnds[size_t(count)] = p;
        ++count;
    }
    m_AheadEnd = ahead + count;
}

void CBinaryLexer::LookAgain()
{
    m_WordsSeen = m_WordsAdded->load(std::memory_order_acquire);
    SAheadToken* const ahead = m_Ahead.data();
    for (SAheadToken* token = ahead + (m_AheadNext - ahead); token != ahead + (m_AheadEnd - ahead); ++token) {
        if ((token->flags & AheadUnknownWord) != 0) {
            token->flags &= uint16_t(~AheadUnknownWord);
            token->kind = WordKind(token->text, token->length, token->flags);
        }
    }
}

bool CBinaryLexer::ReadAheadBatch()
{
    if (m_Memory == nullptr || m_Held)
        return false;
    if (m_AheadNext == m_AheadEnd)
        ReadAhead();
    else if (m_WordsAdded->load(std::memory_order_acquire) != m_WordsSeen)
        LookAgain();
    return m_AheadNext != m_AheadEnd;
}

// A string or word: the 2-byte length, then the bytes. Texts of 512 bytes or more are logged and cut
// to their first 511 bytes; the rest is consumed to stay in step with the stream.
bool CBinaryLexer::ReadText()
{
    uint16_t length;
    if (!ReadLittleEndian(*m_Stream, length))
        return false;
    char* text = m_Token.GetTextBuffer();
    if (length > CToken::MaxLength) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Error: \"String too long\" in file: \"" << m_Stream->GetName()
                                    << "\" near line: " << m_Stream->GetLine() << "\n";
        if (!m_Stream->Read(text, CToken::MaxLength))
            return false;
        char rest[CToken::MaxLength + 1];
        for (int32_t left = length - CToken::MaxLength; left > 0; left -= int32_t(sizeof(rest))) {
            if (!m_Stream->Read(rest, std::min(left, int32_t(sizeof(rest)))))
                return false;
        }
        m_Token.SetLength(CToken::MaxLength);
        return true;
    }
    if (!m_Stream->Read(text, length))
        return false;
    m_Token.SetLength(length);
    return true;
}

int32_t CBinaryLexer::NextToken()
{
    int32_t result;
    if (TakeHeld(result))
        return result;
    if (m_Memory != nullptr && ReadAheadBatch()) {
        TakeAhead();
        m_LastResult = 1;
        return 1;
    }
    m_LastResult = 0;
    if (m_Ended || !m_Stream->IsGood())
        return 0;
    uint16_t id;
    if (!ReadLittleEndian(*m_Stream, id))
        return 0;
    bool complete = true;
    switch (id) {
    case BINARY_INT: {
        int32_t value = 0;
        complete = ReadLittleEndian(*m_Stream, value);
        m_Token.SetKind(TOKEN_NUMBER);
        SetDecimal(m_Token, value);
        break;
    }
    case BINARY_UINT: {
        uint32_t value = 0;
        complete = ReadLittleEndian(*m_Stream, value);
        m_Token.SetKind(TOKEN_NUMBER);
        SetDecimal(m_Token, value);
        break;
    }
    case BINARY_FIXED_POINT: {
        int32_t value = 0;
        complete = ReadLittleEndian(*m_Stream, value);
        m_Token.SetKind(TOKEN_FIXED_POINT);
        char* text = m_Token.GetTextBuffer();
        m_Token.SetLength(int32_t(FormatFixedToBuffer(text, CFixedPoint::FromRaw(value), -1) - text) - 1);
        break;
    }
    case BINARY_BOOL: {
        uint8_t value = 0;
        complete = m_Stream->Read(&value, 1);
        // Any byte but 0 reads as yes.
        m_Token.SetKind(TOKEN_BOOL);
        m_Token.SetText(value != 0 ? "yes" : "no", value != 0 ? 3 : 2);
        break;
    }
    case BINARY_STRING:
        complete = ReadText();
        m_Token.SetKind(TOKEN_STRING);
        break;
    case BINARY_WORD: {
        complete = ReadText();
        const int32_t known = FindTokenId(m_Token.GetText(), size_t(m_Token.GetLength()));
        m_Token.SetKind(known >= 0 ? known : TOKEN_NUMBER);
        break;
    }
    case BINARY_LONG_FLOAT:
    case BINARY_LONG_NUM: {
        int64_t value = 0;
        complete = ReadLittleEndian(*m_Stream, value);
        m_Token.SetKind(id);
        SetDecimal(m_Token, value);
        break;
    }
    default: {
        const CString& text = GetKeywordText(id);
        m_Token.SetKind(id);
        m_Token.SetText(text.data(), text.size());
        break;
    }
    }
    if (!complete) {
        // An item cut short by the end of the stream ends the input; its partial payload is dropped.
        m_Ended = true;
        m_Token.SetKind(TOKEN_NONE);
        m_Token.SetLength(0);
        return 0;
    }
    m_LastResult = 1;
    return 1;
}
