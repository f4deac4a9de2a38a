// CString: the program's one string type (Windows-1252 bytes), its text utilities and number-to-text conversions.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CFixedPoint;
class CFixedPoint64;

// The colour escape byte: followed by a colour letter it switches colour, followed by '!' it ends it.
inline constexpr char COLOR_ESCAPE = char(0xA7);

class CString : public std::string
{
public:
    using std::string::string;
    CString() = default;
    CString(const std::string& text) : std::string(text) {}
    CString(std::string&& text) noexcept : std::string(std::move(text)) {}
    CString(std::string_view text) : std::string(text) {}

    CString& operator+=(const CString& text)
    {
        append(text);
        return *this;
    }
    CString& operator+=(const char* text)
    {
        append(text);
        return *this;
    }
    CString& operator+=(char c)
    {
        push_back(c);
        return *this;
    }
    // Byte-wise, case-sensitive comparison with a C string.
    bool operator==(const char* text) const { return compare(text) == 0; }

    // Neither checks the index: callers pass an index below the length.
    char CharAt(int32_t index) const { return (*this)[size_t(index)]; }
    const char* CharPointerAt(int32_t index) const { return data() + index; }
    int32_t GetLength() const { return int32_t(size()); }

    // Position of the first occurrence at or after start, -1 when there is none.
    int32_t Find(const CString& needle, int32_t start = 0) const;
    int32_t CountChar(char c) const;
    bool EndsWith(const CString& suffix) const;
    // True when every byte is '0' to '9' (also for the empty string).
    bool IsAllDigits() const;
    // First separator at marker depth 0 from start, -1 when none. A byte in both sets opens at even
    // depth and closes at odd depth; a closer without its opener stops the search.
    int32_t FindOutsideMarkers(char separator, int32_t start, const char* openers, const char* closers) const;

    // Bytes [start, end); end is clamped to the length (negative: empty), start to 0..end.
    CString SubString(int32_t start, int32_t end) const;
    // Every part between separators, empty ones included.
    std::vector<CString> Split(char separator) const;
    // Splits at a separator text; with a positive limit at most limit + 1 parts, the last holding the rest.
    std::vector<CString> SplitByString(const CString& separator, int32_t limit = 0) const;
    // Parts between '~' separators that lie outside marker pairs.
    std::vector<CString> SplitOutsideMarkers(const char* openers, const char* closers) const;

    // Without leading and trailing newline, tab, carriage return and space.
    CString GetTrimmed() const;
    void Trim();
    // Every colour escape and the byte after it dropped.
    CString StripColorCodes() const;
    // Every 'W' colour code becomes 'b'.
    void ReplaceColorCodeW();
    bool ReplaceFirst(const CString& from, const CString& to);
    // Left to right; the search resumes after each inserted text, so it always ends. from must not be empty.
    void ReplaceAll(const char* from, const char* to);
    // Three spaces before the text and after every newline.
    void IndentLines();
    // Each non-empty line starts with count spaces.
    CString GetIndented(int32_t count) const;

    // ASCII letters and 0xFE to upper case; accented letters keep their case. Stops at the first NUL.
    void ToUpper();
    void CapitalizeFirst();
    // Accented Latin-1 letters become plain letters.
    void RemoveAccents();
    CString GetWithoutAccents() const;
    // Every byte from 0x80 up becomes an ASCII byte.
    void FoldToAscii();
    // '@' -> 'a', the colour escape -> 's', '$' -> 'S': for names typed by players.
    void ReplaceNameSymbols();
};

// The empty text, for code that must hand out a constant string and has none: results of accessors,
// defaults of text parameters, the start of strings that begin empty. Readers compare contents, never
// addresses, so one object serves under all three names, and any empty string passes where they are read.
inline const CString EMPTY_STRING;
inline const CString& GlobalEmptyString = EMPTY_STRING;
inline const CString& EmptyWidgetText = EMPTY_STRING;

CString operator+(const CString& left, const CString& right);
CString operator+(const CString& left, const char* right);
CString operator+(const char* left, const CString& right);
CString operator+(const CString& left, char right);
std::ostream& operator<<(std::ostream& stream, const CString& text);

// ASCII letters and 0xDE (thorn) to lower case, in place; every other byte stays.
void ToLowerGuiName(CString& text);

CString ToString(int32_t value);
CString ToString(uint64_t value);
// Trailing fraction zeros removed, and the point when no digit is left.
CString ToString(CFixedPoint value);
// decimals -1: as above; 0 or below -1: integer part only; 1 to 3: that many digits, cut, not rounded.
CString ToString(CFixedPoint value, int32_t decimals);
// The integer part of the magnitude with its sign.
CString ToString(CFixedPoint64 value);
// decimals >= 1: sign, integer part, '.' and that many fraction digits, rounded.
CString ToString(CFixedPoint64 value, int32_t decimals);
// "%f".
CString ToString(float value);
// decimals -1: "%f"; 0: "%.0f"; 1 to 7: printed with one decimal more, the last character dropped.
CString ToString(float value, int32_t decimals);
CString CharToString(char c);

// Buffer forms of the conversions above; each returns the position just past the terminating NUL.
// 64 bytes suffice for every value.
char* FormatFixedToBuffer(char* buffer, CFixedPoint value, int32_t decimals);
char* FormatFloatToBuffer(char* buffer, double value, int32_t decimals);
char* FormatFixed64ToBuffer(char* buffer, CFixedPoint64 value, int32_t decimals);

// Splits a path at its last '\' or '/': directory receives the path up to and including it (at most
// 255 bytes), name points after it. Without a separator both are the whole path.
void SplitPath(const char* path, char directory[256], const char** name);
