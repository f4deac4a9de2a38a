// CString: searching, cutting and rewriting of Windows-1252 text, and number-to-text conversions.
#include "korvathlib/base/cstring.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "korvathlib/base/fixedpoint.h"

namespace {

constexpr size_t FormatBufferSize = 64;

// A CFixedPoint64 fraction has at most 15 significant decimals, so this many digits already show
// all of it; the cap keeps sign, 15 integer digits, point and digits within FormatBufferSize.
constexpr int32_t MaxFixed64Decimals = 46;
// Sign, 2^49 - 1 as the largest integer part, point, digits and terminator.
static_assert(1 + 15 + 1 + MaxFixed64Decimals + 1 <= FormatBufferSize);

// Bytes from 0xC0 up: the plain letter RemoveAccents writes; a byte that maps to itself stays.
// clang-format off
constexpr char PlainLetters[] = "AAAAAAA" "C" "EEEE" "IIII" "D" "N" "OOOOO" "\xD7" "O" "UUUU" "Y" "t" "s"
                                "aaaaaaa" "c" "eeee" "iiii" "d" "n" "ooooo" "\xF7" "o" "uuuu" "y" "t" "y";
// The same for FoldToAscii, which must leave no byte from 0x80 up.
constexpr char AsciiLetters[] = "AAAAAAA" "C" "EEEE" "IIII" "D" "N" "OOOOO" "x" "O" "UUUU" "Y" "T" "s"
                                "aaaaaaa" "c" "eeee" "iiii" "d" "n" "ooooo" "?" "o" "uuuu" "y" "t" "y";
// clang-format on
static_assert(sizeof(PlainLetters) == 65 && sizeof(AsciiLetters) == 65);

// Marker sets may hold bytes from 0x80 up, so compare as unsigned; the terminator is never a marker.
bool IsMarker(const char* set, unsigned char byte)
{
    if (set == nullptr)
        return false;
    for (; *set != '\0'; ++set)
        if (static_cast<unsigned char>(*set) == byte)
            return true;
    return false;
}

bool IsTrimmed(char c)
{
    return c == '\n' || c == '\t' || c == '\r' || c == ' ';
}

char UpperCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z')
        return char(byte - 'a' + 'A');
    if (byte == 0xFE)
        return char(0xDE);
    return c;
}

char* EndOfText(char* buffer)
{
    return buffer + std::strlen(buffer) + 1;
}

CString FromBuffer(const char* buffer, const char* end)
{
    return CString(buffer, size_t(end - buffer - 1));
}

}  // namespace

int32_t CString::Find(const CString& needle, int32_t start) const
{
    if (start < 0)
        start = 0;
    if (start > GetLength())
        return -1;
    const size_t found = find(needle, size_t(start));
    return found == npos ? -1 : int32_t(found);
}

int32_t CString::CountChar(char c) const
{
    int32_t count = 0;
    for (char b : *this)
        if (b == c)
            ++count;
    return count;
}

bool CString::EndsWith(const CString& suffix) const
{
    return suffix.size() <= size() && compare(size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool CString::IsAllDigits() const
{
    for (char b : *this)
        if (b < '0' || b > '9')
            return false;
    return true;
}

int32_t CString::FindOutsideMarkers(char separator, int32_t start, const char* openers, const char* closers) const
{
    int32_t depth = 0;
    for (int32_t i = start < 0 ? 0 : start; i < GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(CharAt(i));
        if (depth == 0 && CharAt(i) == separator)
            return i;
        // A byte in both sets has to close at odd depth, or "$...$" would only ever nest deeper.
        if (depth % 2 == 0) {
            if (IsMarker(openers, byte))
                ++depth;
            else if (IsMarker(closers, byte))
                --depth;
        } else {
            if (IsMarker(closers, byte))
                --depth;
            else if (IsMarker(openers, byte))
                ++depth;
        }
        // Unbalanced text: nothing after a stray closer counts as outside the markers.
        if (depth < 0)
            return -1;
    }
    return -1;
}

CString CString::SubString(int32_t start, int32_t end) const
{
    if (end > GetLength())
        end = GetLength();
    if (end < 0)
        return CString();
    if (start < 0)
        start = 0;
    if (start > end)
        start = end;
    return CString(substr(size_t(start), size_t(end - start)));
}

std::vector<CString> CString::Split(char separator) const
{
    std::vector<CString> parts;
    size_t partStart = 0;
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == separator) {
            parts.emplace_back(substr(partStart, i - partStart));
            partStart = i + 1;
        }
    }
    parts.emplace_back(substr(partStart));
    return parts;
}

std::vector<CString> CString::SplitByString(const CString& separator, int32_t limit) const
{
    const int32_t length = GetLength();
    const int32_t separatorLength = separator.GetLength();
    if (separatorLength == 0)
        return {*this};
    std::vector<CString> parts;
    int32_t partStart = 0;
    int32_t i = 0;
    while (i <= length - separatorLength) {
        if (compare(size_t(i), size_t(separatorLength), separator) == 0) {
            parts.push_back(SubString(partStart, i));
            i = partStart = i + separatorLength;
            if (limit > 0 && int32_t(parts.size()) >= limit)
                break;
        } else {
            ++i;
        }
    }
    // Unlike Split, a trailing separator leaves no empty last part.
    if (partStart < length)
        parts.push_back(SubString(partStart, length));
    return parts;
}

std::vector<CString> CString::SplitOutsideMarkers(const char* openers, const char* closers) const
{
    std::vector<CString> parts;
    int32_t partStart = 0;
    for (;;) {
        const int32_t found = FindOutsideMarkers('~', partStart, openers, closers);
        if (found < 0) {
            parts.push_back(SubString(partStart, GetLength()));
            return parts;
        }
        parts.push_back(SubString(partStart, found));
        partStart = found + 1;
    }
}

CString CString::GetTrimmed() const
{
    size_t first = 0;
    size_t last = size();
    while (first < last && IsTrimmed((*this)[first]))
        ++first;
    while (last > first && IsTrimmed((*this)[last - 1]))
        --last;
    return CString(substr(first, last - first));
}

void CString::Trim()
{
    *this = GetTrimmed();
}

CString CString::StripColorCodes() const
{
    CString result;
    result.reserve(size());
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i] == COLOR_ESCAPE)
            ++i;
        else
            result.push_back((*this)[i]);
    }
    return result;
}

void CString::ReplaceColorCodeW()
{
    for (size_t i = 0; i + 1 < size(); ++i)
        if ((*this)[i] == COLOR_ESCAPE && (*this)[i + 1] == 'W')
            (*this)[i + 1] = 'b';
}

bool CString::ReplaceFirst(const CString& from, const CString& to)
{
    const size_t found = find(from);
    if (found == npos)
        return false;
    replace(found, from.size(), to);
    return true;
}

void CString::ReplaceAll(const char* from, const char* to)
{
    if (from == nullptr || *from == '\0')
        return;
    if (to == nullptr)
        to = "";
    const size_t fromLength = std::strlen(from);
    const size_t toLength = std::strlen(to);
    size_t position = 0;
    while ((position = find(from, position, fromLength)) != npos) {
        replace(position, fromLength, to, toLength);
        position += toLength;
    }
}

void CString::IndentLines()
{
    CString result("   ");
    result.reserve(size() + 3);
    for (char c : *this) {
        result.push_back(c);
        if (c == '\n')
            result.append("   ");
    }
    swap(result);
}

CString CString::GetIndented(int32_t count) const
{
    const std::string indent(size_t(count < 0 ? 0 : count), ' ');
    CString result;
    bool first = true;
    for (const CString& line : Split('\n')) {
        if (!first)
            result.push_back('\n');
        first = false;
        if (!line.empty())
            result.append(indent);
        result.append(line);
    }
    return result;
}

void CString::ToUpper()
{
    for (char& c : *this) {
        if (c == '\0')
            return;
        c = UpperCase(c);
    }
}

void ToLowerGuiName(CString& text)
{
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z')
            c = char(byte - 'A' + 'a');
        else if (byte == 0xDE)
            c = char(0xFE);
    }
}

void CString::CapitalizeFirst()
{
    if (!empty())
        front() = UpperCase(front());
}

void CString::RemoveAccents()
{
    for (char& c : *this) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xC0)
            c = PlainLetters[byte - 0xC0];
    }
}

CString CString::GetWithoutAccents() const
{
    CString copy(*this);
    copy.RemoveAccents();
    return copy;
}

void CString::FoldToAscii()
{
    for (char& c : *this) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xC0)
            c = AsciiLetters[byte - 0xC0];
        else if (byte >= 0x80)
            c = '?';
    }
}

void CString::ReplaceNameSymbols()
{
    for (char& c : *this) {
        if (c == '@')
            c = 'a';
        else if (c == COLOR_ESCAPE)
            c = 's';
        else if (c == '$')
            c = 'S';
    }
}

CString operator+(const CString& left, const CString& right)
{
    CString result(left);
    result.append(right);
    return result;
}

CString operator+(const CString& left, const char* right)
{
    CString result(left);
    result.append(right);
    return result;
}

CString operator+(const char* left, const CString& right)
{
    CString result(left);
    result.append(right);
    return result;
}

CString operator+(const CString& left, char right)
{
    CString result(left);
    result.push_back(right);
    return result;
}

std::ostream& operator<<(std::ostream& stream, const CString& text)
{
    return stream.write(text.data(), std::streamsize(text.size()));
}

CString ToString(int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%d", int(value));
    return CString(buffer);
}

CString ToString(uint64_t value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof(buffer), "%llu", static_cast<unsigned long long>(value));
    return CString(buffer);
}

CString ToString(CFixedPoint value)
{
    return ToString(value, -1);
}

CString ToString(CFixedPoint value, int32_t decimals)
{
    char buffer[FormatBufferSize];
    return FromBuffer(buffer, FormatFixedToBuffer(buffer, value, decimals));
}

CString ToString(CFixedPoint64 value)
{
    return ToString(value, 0);
}

CString ToString(CFixedPoint64 value, int32_t decimals)
{
    char buffer[FormatBufferSize];
    return FromBuffer(buffer, FormatFixed64ToBuffer(buffer, value, decimals));
}

CString ToString(float value)
{
    return ToString(value, -1);
}

CString ToString(float value, int32_t decimals)
{
    char buffer[FormatBufferSize];
    return FromBuffer(buffer, FormatFloatToBuffer(buffer, value, decimals));
}

CString CharToString(char c)
{
    return CString(1, c);
}

char* FormatFixedToBuffer(char* buffer, CFixedPoint value, int32_t decimals)
{
    // 64 bits, because the magnitude of the most negative raw value does not fit in 32.
    const int64_t raw = value.GetRaw();
    const int64_t magnitude = raw < 0 ? -raw : raw;
    int length = std::snprintf(buffer, FormatBufferSize, "%s%lld", raw < 0 ? "-" : "",
                               static_cast<long long>(magnitude / CFixedPoint::Scale));
    if (decimals == 0 || decimals < -1)
        return buffer + length + 1;

    char digits[4];
    std::snprintf(digits, sizeof(digits), "%03d", int(magnitude % CFixedPoint::Scale));
    int kept = 3;
    if (decimals == -1) {
        while (kept > 0 && digits[kept - 1] == '0')
            --kept;
    } else if (decimals < 3) {
        kept = decimals;
    }
    if (kept > 0) {
        buffer[length++] = '.';
        std::memcpy(buffer + length, digits, size_t(kept));
        length += kept;
    }
    buffer[length] = '\0';
    return buffer + length + 1;
}

char* FormatFloatToBuffer(char* buffer, double value, int32_t decimals)
{
    // Anything but 0 to 7 decimals prints as "%f", so a bad count can never overrun the buffer.
    // Doubles beyond about 1e55 do not fit and are cut at the buffer's end.
    if (decimals == 0) {
        std::snprintf(buffer, FormatBufferSize, "%.0f", value);
    } else if (decimals >= 1 && decimals <= 7) {
        // One decimal more, then dropped: the shown digits are cut rather than rounded up.
        const int length = std::snprintf(buffer, FormatBufferSize, "%.*f", int(decimals + 1), value);
        const size_t written = length < int(FormatBufferSize) ? size_t(length) : FormatBufferSize - 1;
        if (written > 0)
            buffer[written - 1] = '\0';
    } else {
        std::snprintf(buffer, FormatBufferSize, "%f", value);
    }
    return EndOfText(buffer);
}

char* FormatFixed64ToBuffer(char* buffer, CFixedPoint64 value, int32_t decimals)
{
    const int64_t raw = value.GetRaw();
    // Unsigned, so that the magnitude of INT64_MIN is representable.
    const uint64_t magnitude = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    uint64_t integer = magnitude >> CFixedPoint64::FractionBits;
    const char* sign = raw < 0 ? "-" : "";
    if (decimals < 1) {
        std::snprintf(buffer, FormatBufferSize, "%s%llu", sign, static_cast<unsigned long long>(integer));
        return EndOfText(buffer);
    }
    if (decimals > MaxFixed64Decimals)
        decimals = MaxFixed64Decimals;

    // The fraction is exact in a double; printf rounds it, and a "1.00" result carries into the integer.
    const double fraction = double(magnitude % uint64_t(CFixedPoint64::Scale)) / double(CFixedPoint64::Scale);
    char fractionText[FormatBufferSize];
    std::snprintf(fractionText, sizeof(fractionText), "%.*f", int(decimals), fraction);
    integer += uint64_t(fractionText[0] - '0');
    const int length =
        std::snprintf(buffer, FormatBufferSize, "%s%llu", sign, static_cast<unsigned long long>(integer));
    // The point, the digits and the terminator.
    const size_t fractionSize = size_t(decimals) + 2;
    std::memcpy(buffer + length, fractionText + 1, fractionSize);
    return buffer + length + fractionSize;
}

void SplitPath(const char* path, char directory[256], const char** name)
{
    if (path == nullptr)
        path = "";
    const char* afterSeparator = nullptr;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            afterSeparator = p + 1;

    const size_t directoryLength = afterSeparator != nullptr ? size_t(afterSeparator - path) : std::strlen(path);
    const size_t copied = directoryLength < 255 ? directoryLength : 255;
    std::memcpy(directory, path, copied);
    directory[copied] = '\0';
    *name = afterSeparator != nullptr ? afterSeparator : path;
}
