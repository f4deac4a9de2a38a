// Fuzz target of the map's bitmap reader: any bytes are refused with a reason or read into exactly the
// pixel rows their header gives, never read past the end of the input.
#include <cstdint>
#include <cstdlib>

#include "source/velta_bitmap/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    CBitmap bitmap;
    if (!bitmap.Read(data, size)) {
        if (bitmap.GetError().empty() || bitmap.HasPixels())
            std::abort();
        return 0;
    }
    const int32_t width = bitmap.GetWidth();
    const int32_t height = bitmap.GetHeight();
    if (width <= 0 || height <= 0 || uint64_t(bitmap.GetPitch()) * uint64_t(height) > size)
        std::abort();
    uint32_t sum = 0;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, height - 1}, std::pair{width, height}})
        sum += bitmap.GetValue(x, y);
    const uint8_t* last = bitmap.GetPixel(width - 1, height - 1);
    sum += last[bitmap.GetBytesPerPixel() - 1];
    return sum == 0xffffffffu ? 1 : 0;
}
