// Test support: the header bytes of texture files of a given size, for tests that need pictures.
#pragma once

#include <cstdint>
#include <string>

// A DirectDraw surface header (the magic and 124 bytes) declaring width x height, then a few bytes of
// pixels; the texture handler reads no further than the header.
inline std::string DdsFileBytes(uint32_t width, uint32_t height)
{
    std::string bytes = "DDS ";
    const auto put = [&](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(char((value >> shift) & 0xFF));
    };
    put(124);
    put(0x1007);
    put(height);
    put(width);
    while (bytes.size() < 128)
        bytes.push_back('\0');
    bytes += std::string(16, '\x55');
    return bytes;
}
