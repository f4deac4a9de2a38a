// CToken, one token of the script reader, and the token kinds the lexers produce.
#pragma once

#include <cstdint>
#include <cstring>

#include "korvathlib/cstring.h"

// Kinds below 21 and the operator ids; every other kind is a keyword or run-time word id.
enum ETokenKind : int32_t
{
    TOKEN_NONE = 0,
    TOKEN_EQUALS = 1,
    TOKEN_QUOTE = 2,
    TOKEN_OPEN_BRACE = 3,
    TOKEN_CLOSE_BRACE = 4,
    TOKEN_OPEN_PAREN = 5,
    TOKEN_CLOSE_PAREN = 6,
    TOKEN_COMMA = 8,
    TOKEN_COMMENT = 9,
    TOKEN_NUMBER = 12,
    TOKEN_FIXED_POINT = 13,
    TOKEN_BOOL = 14,
    TOKEN_STRING = 15,
    TOKEN_NEWLINE = 16,
    TOKEN_TAB = 17,
    TOKEN_SPACE = 18,
    TOKEN_END = 19,
    TOKEN_LONG_FLOAT = 400,
    TOKEN_LONG_NUM = 487,
    TOKEN_GREATER_EQ = 503,
    TOKEN_GREATER = 504,
    TOKEN_LESS = 505,
    TOKEN_LESS_EQ = 506,
    TOKEN_EQ_EQ = 508,
    TOKEN_NOT_EQ = 509,
};

class CToken
{
public:
    static constexpr int32_t MaxLength = 511;

    CToken() = default;
    // Copies move only the text in use: readers copy tokens by value all the time.
    CToken(const CToken& other) : m_Kind(other.m_Kind), m_Length(other.m_Length)
    {
        std::memcpy(m_Text, other.m_Text, size_t(m_Length) + 1);
    }
    CToken& operator=(const CToken& other)
    {
        m_Kind = other.m_Kind;
        m_Length = other.m_Length;
        std::memmove(m_Text, other.m_Text, size_t(m_Length) + 1);
        return *this;
    }
    // The text is cut to 511 characters.
    CToken(int32_t kind, const CString& text) : m_Kind(kind) { SetText(text.data(), text.size()); }
    // A string token.
    explicit CToken(const CString& text) : CToken(TOKEN_STRING, text) {}

    int32_t GetKind() const { return m_Kind; }
    void SetKind(int32_t kind) { m_Kind = kind; }
    const char* GetText() const { return m_Text; }
    int32_t GetLength() const { return m_Length; }
    CString GetString() const { return CString(m_Text, size_t(m_Length)); }
    // Two tokens match when their kinds are equal.
    bool Match(const CToken& other) const { return m_Kind == other.m_Kind; }

    // Conversions of the text, for the script readers and writers.
    // "yes" or "no" in any letter case; false (value untouched) for any other text.
    bool GetBool(bool& value) const;
    // Thousandths from a.bcd: digits after the third decimal are ignored; always succeeds.
    CFixedPoint GetFixedPoint() const;
    // Thousandths from an integer part the caller has read and the digits after the point.
    CFixedPoint ParseFixedPointFraction(int32_t integerPart) const;
    // 15 fraction bits from a.b, the fraction rounded half away from zero; false (value untouched)
    // when the text holds no digit before or after the point.
    bool GetFixedPoint64(CFixedPoint64& value) const;

    void SetText(const char* text, size_t length)
    {
        m_Length = int32_t(length < size_t(MaxLength) ? length : size_t(MaxLength));
        std::memcpy(m_Text, text, size_t(m_Length));
        m_Text[m_Length] = '\0';
    }
    // Writable text storage for the lexers: MaxLength + 1 bytes.
    char* GetTextBuffer() { return m_Text; }
    void SetLength(int32_t length)
    {
        m_Length = length;
        m_Text[length] = '\0';
    }

private:
    int32_t m_Kind = TOKEN_NONE;
    int32_t m_Length = 0;
    // Zeroed once, so that readers scanning it 8 bytes at a time never meet uninitialised bytes.
    char m_Text[MaxLength + 1] = {};
};
