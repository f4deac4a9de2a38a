// CToken, one token of the script reader, and the token kinds the lexers produce.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"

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
    TOKEN_LONG_FLOAT = KW_long_float,
    TOKEN_LONG_NUM = KW_long_num,
    TOKEN_GREATER_EQ = KW_greater_eq,
    TOKEN_GREATER = KW_greater,
    TOKEN_LESS = KW_less,
    TOKEN_LESS_EQ = KW_less_eq,
    TOKEN_EQ_EQ = KW_eq_eq,
    TOKEN_NOT_EQ = KW_not_eq,
};

// A token's text is its own copy, or a view into the input a lexer reads in place (valid while that
// lexer lives). GetText materialises a view into the token's own NUL-terminated buffer; copies of a
// token always own their text.
class CToken
{
public:
    static constexpr int32_t MaxLength = 511;

    CToken() = default;
    CToken(const CToken& other) : m_Kind(other.m_Kind), m_Length(other.m_Length)
    {
        std::memcpy(m_Text, other.m_View, size_t(m_Length));
        m_Text[m_Length] = '\0';
    }
    CToken& operator=(const CToken& other)
    {
        if (this != &other) {
            m_Kind = other.m_Kind;
            m_Length = other.m_Length;
            std::memcpy(m_Text, other.m_View, size_t(m_Length));
            m_Text[m_Length] = '\0';
            m_View = m_Text;
        }
        return *this;
    }
    // The text is cut to 511 characters.
    CToken(int32_t kind, const CString& text) : m_Kind(kind) { SetText(text.data(), text.size()); }
    // A string token.
    explicit CToken(const CString& text) : CToken(TOKEN_STRING, text) {}

    int32_t GetKind() const { return m_Kind; }
    void SetKind(int32_t kind) { m_Kind = kind; }
    // The text, NUL-terminated.
    const char* GetText() const
    {
        if (m_View != m_Text)
            Materialise();
        return m_Text;
    }
    // The text without copying (not NUL-terminated).
    std::string_view GetView() const { return {m_View, size_t(m_Length)}; }
    int32_t GetLength() const { return m_Length; }
    CString GetString() const { return CString(m_View, size_t(m_Length)); }
    // Two tokens match when their kinds are equal.
    bool Match(const CToken& other) const { return m_Kind == other.m_Kind; }
    // Like assignment, but a view into a lexer's input stays a view: for readers that hold the tokens
    // of a statement no longer than the lexer lives.
    void ShareFrom(const CToken& other)
    {
        m_Kind = other.m_Kind;
        if (other.m_View == other.m_Text) {
            SetText(other.m_Text, size_t(other.m_Length));
        } else {
            m_Length = other.m_Length;
            m_View = other.m_View;
        }
    }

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
        std::memmove(m_Text, text, size_t(m_Length));
        m_Text[m_Length] = '\0';
        m_View = m_Text;
    }
    // Writable text storage for the lexers: MaxLength + 1 bytes; SetLength makes it the text.
    char* GetTextBuffer() { return m_Text; }
    void SetLength(int32_t length)
    {
        m_Length = length;
        m_Text[length] = '\0';
        m_View = m_Text;
    }
    // The text is length bytes of the input a lexer reads in place (at most MaxLength).
    void SetView(const char* text, int32_t length)
    {
        m_Length = length;
        m_View = text;
    }

private:
    void Materialise() const
    {
        std::memcpy(m_Text, m_View, size_t(m_Length));
        m_Text[m_Length] = '\0';
        m_View = m_Text;
    }

    int32_t m_Kind = TOKEN_NONE;
    int32_t m_Length = 0;
    mutable const char* m_View = m_Text;
    // Zeroed once, so that readers scanning it 8 bytes at a time never meet uninitialised bytes.
    mutable char m_Text[MaxLength + 1] = {};
};
