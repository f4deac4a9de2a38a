// Test support: Windows bitmap files made in memory, bottom-up and uncompressed, for the map's readers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// pixel(x, y) gives the 24-bit colour (red << 16) + (green << 8) + blue, or an 8-bit palette index.
inline std::string MakeBitmapFile(int32_t width, int32_t height, int32_t bits,
                                  const std::function<uint32_t(int32_t, int32_t)>& pixel)
{
    const uint32_t rowBytes = uint32_t(width) * uint32_t(bits) / 8;
    const uint32_t stride = (rowBytes + 3) / 4 * 4;
    const uint32_t palette = bits == 8 ? 256 * 4 : 0;
    const uint32_t offset = 14 + 40 + palette;
    std::string file;
    auto put16 = [&](uint32_t value) {
        file += char(value & 0xff);
        file += char((value >> 8) & 0xff);
    };
    auto put32 = [&](uint32_t value) {
        put16(value & 0xffff);
        put16(value >> 16);
    };
    file += "BM";
    put32(offset + stride * uint32_t(height));
    put32(0);
    put32(offset);
    put32(40);
    put32(uint32_t(width));
    put32(uint32_t(height));
    put16(1);
    put16(uint32_t(bits));
    put32(0);
    put32(stride * uint32_t(height));
    put32(2835);
    put32(2835);
    put32(bits == 8 ? 256 : 0);
    put32(0);
    for (uint32_t index = 0; index < palette / 4; ++index)
        put32(index * 0x010101u);
    for (int32_t y = 0; y < height; ++y) {
        const size_t start = file.size();
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t value = pixel(x, y);
            if (bits == 24) {
                file += char(value & 0xff);
                file += char((value >> 8) & 0xff);
                file += char((value >> 16) & 0xff);
            } else {
                file += char(value & 0xff);
            }
        }
        file.append(stride - (file.size() - start), '\0');
    }
    return file;
}
