// Fuzz target of the clipboard text's decoding: any bytes give at most one byte per input byte, and text
// that is plain ASCII comes back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "korvathlib/clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CString decoded = Utf8ToWindows1252(text);
    if (decoded.size() > size)
        std::abort();
    bool ascii = true;
    for (const char c : text)
        ascii = ascii && uint8_t(c) < 0x80;
    if (ascii && decoded != text)
        std::abort();
    return 0;
}
