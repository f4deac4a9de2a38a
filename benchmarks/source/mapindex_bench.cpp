// Map benchmark: a generated 3072 x 2048 provinces bitmap with 3,000 definitions read into the province
// index map; prints the time of the definitions, the bitmap and the index map, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "source/map/map.h"

namespace {

constexpr int32_t Width = 3072;
constexpr int32_t Height = 2048;
constexpr int32_t Provinces = 3000;

// A distinct colour per id, spread over the colour buckets as real maps spread them.
uint32_t ColourOf(int32_t id)
{
    return (uint32_t(id * 2654435761u) & 0xfefefeu) | 0x010101u;
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int32_t shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(value >> shift));
}

// Provinces are 56 x 36 pixel cells; the last row of cells takes the ids again from 1.
std::vector<uint8_t> MakeProvinceBitmap()
{
    const uint32_t stride = Width * 3;
    std::vector<uint8_t> file = {'B', 'M'};
    Put32(file, 54 + stride * Height);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, Width);
    Put32(file, Height);
    Put32(file, 1 | 24 << 16);
    for (int32_t i = 0; i < 6; ++i)
        Put32(file, 0);
    file.reserve(file.size() + size_t(stride) * Height);
    for (int32_t y = 0; y < Height; ++y) {
        for (int32_t x = 0; x < Width; ++x) {
            const int32_t id = ((y / 36) * (Width / 56) + x / 56) % (Provinces - 1) + 1;
            const uint32_t colour = ColourOf(id);
            file.push_back(uint8_t(colour));
            file.push_back(uint8_t(colour >> 8));
            file.push_back(uint8_t(colour >> 16));
        }
    }
    return file;
}

std::string MakeDefinitions()
{
    std::string text = "province;red;green;blue;x;x\n";
    for (int32_t id = 1; id < Provinces; ++id) {
        const uint32_t colour = ColourOf(id);
        text += std::to_string(id) + ";" + std::to_string(colour >> 16) + ";" + std::to_string((colour >> 8) & 0xff) +
                ";" + std::to_string(colour & 0xff) + ";Province " + std::to_string(id) + ";x\n";
    }
    return text;
}

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main()
{
    const std::vector<uint8_t> bitmap = MakeProvinceBitmap();
    const std::string definitions = MakeDefinitions();
    double best[3] = {1e30, 1e30, 1e30};
    for (int32_t run = 0; run < 5; ++run) {
        CMap map;
        auto start = std::chrono::steady_clock::now();
        auto* buffer = new CByteBuffer;
        buffer->Append(definitions.data(), int32_t(definitions.size()));
        map.ReadDefinitions(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), Provinces);
        const double read = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        map.ReadProvinceBitmap(bitmap.data(), bitmap.size(), "provinces.bmp");
        const double pixels = Milliseconds(start);
        start = std::chrono::steady_clock::now();
        map.BuildProvinceIndexMap();
        const double index = Milliseconds(start);
        if (map.GetProvinceIndex(0, 0) != 1 || map.GetProvinceIndex(Width - 1, Height - 1) <= 0) {
            std::fprintf(stderr, "the index map is wrong\n");
            return 1;
        }
        best[0] = std::min(best[0], read);
        best[1] = std::min(best[1], pixels);
        best[2] = std::min(best[2], index);
    }
    std::printf("BENCH map_definitions_3000 %.2f ms\n", best[0]);
    std::printf("BENCH map_provinces_bitmap_3072x2048 %.2f ms\n", best[1]);
    std::printf("BENCH map_index_map_3072x2048 %.2f ms\n", best[2]);
    std::printf("BENCH map_total %.2f ms\n", best[0] + best[1] + best[2]);
    return 0;
}
