// Test support: a short PCM WAV file of silence, as bytes.
#pragma once

#include <cstdint>
#include <string>

// 16-bit mono at 22,050 Hz.
inline std::string WavFile(int32_t milliseconds)
{
    const uint32_t samples = uint32_t(22050 * milliseconds / 1000);
    const uint32_t dataBytes = samples * 2;
    std::string bytes;
    auto u32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += char(v >> (8 * i));
    };
    auto u16 = [&bytes](uint16_t v) {
        bytes += char(v);
        bytes += char(v >> 8);
    };
    bytes += "RIFF";
    u32(36 + dataBytes);
    bytes += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(dataBytes);
    bytes.append(dataBytes, '\0');
    return bytes;
}
