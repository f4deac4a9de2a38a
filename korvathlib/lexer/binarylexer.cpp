// CBinaryLexer: turns each item of the binary script format into the token the text form would give.
#include "korvathlib/lexer/binarylexer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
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

}  // namespace

CBinaryLexer::CBinaryLexer(CFile* stream, bool ownsStream) : CLexer(stream, ownsStream)
{
    InitTokenRegistry();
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
