// Fuzz target of the base64 and base32 decoders: any text decodes within the promised room, and any
// bytes come back unchanged after encoding and decoding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "qvn_core/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    const int32_t length = int32_t(size);
    // Exactly the room the decoders promise to need, so any write past it is caught.
    std::vector<uint8_t> decoded64(size_t(length / 4 * 3) + (length < 4 ? 1 : 0));
    try {
        if (Base64Decode(decoded64.data(), text, length) > length / 4 * 3)
            std::abort();
    } catch (const std::runtime_error&) {
        if (length % 4 == 0)
            std::abort();
    }
    std::vector<uint8_t> decoded32(size_t(length / 8 * 5) + (length < 8 ? 1 : 0));
    try {
        if (Base32Decode(decoded32.data(), text, length) > length / 8 * 5)
            std::abort();
    } catch (const std::runtime_error&) {
        if (length % 8 == 0)
            std::abort();
    }

    std::vector<char> encoded(size_t((length + 4) / 5 * 8) + 1);
    std::vector<uint8_t> back(size + 8);
    int32_t n = Base64Encode(encoded.data(), data, length);
    if (size > 0 &&
        (Base64Decode(back.data(), encoded.data(), n) != length || std::memcmp(back.data(), data, size) != 0))
        std::abort();
    n = Base32Encode(encoded.data(), data, length);
    if (size > 0 &&
        (Base32Decode(back.data(), encoded.data(), n) != length || std::memcmp(back.data(), data, size) != 0))
        std::abort();
    return 0;
}
