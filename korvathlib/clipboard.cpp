// The clipboard read and the UTF-8 decoding into the game's code page.
#include "korvathlib/clipboard.h"

#include <cstdint>
#include <iterator>

#include "platform/clipboard.h"

namespace {

// The code points Windows-1252 places at 0x80 .. 0x9F; 0 where the code page has no character.
constexpr uint16_t ClipboardHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char ClipboardCodePageByte(uint32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    for (size_t index = 0; index < std::size(ClipboardHighControls); ++index) {
        if (ClipboardHighControls[index] != 0 && ClipboardHighControls[index] == codePoint)
            return char(0x80 + index);
    }
    return '?';
}

}  // namespace

CString Utf8ToWindows1252(std::string_view text)
{
    CString result;
    result.reserve(text.size());
    size_t position = 0;
    while (position < text.size()) {
        const auto lead = uint8_t(text[position]);
        const int32_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
        if (length == 0 || position + size_t(length) > text.size()) {
            result.push_back('?');
            ++position;
            continue;
        }
        uint32_t codePoint = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        bool wellFormed = true;
        for (int32_t index = 1; index < length && wellFormed; ++index) {
            const auto next = uint8_t(text[position + size_t(index)]);
            wellFormed = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are malformed.
        const uint32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        if (!wellFormed || codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
            codePoint > 0x10FFFF) {
            result.push_back('?');
            ++position;
            continue;
        }
        result.push_back(ClipboardCodePageByte(codePoint));
        position += size_t(length);
    }
    return result;
}

CString GetClipboardText()
{
    return Utf8ToWindows1252(ReadClipboardText());
}
