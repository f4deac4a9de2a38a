// Test support: a small map world of 64 x 64 pixels with every file the map reads, written into a
// content folder: two land provinces with a border, a strip over both, two seas with an island, and a
// province without pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tests/support/tempdir.h"
#include "tests/support/testbitmap.h"

namespace testmap {

constexpr uint32_t Red = 0xc00000;
constexpr uint32_t Green = 0x00c000;
constexpr uint32_t Blue = 0x0000c0;
constexpr uint32_t Sea = 0x202080;
constexpr uint32_t Island = 0x808000;
constexpr uint32_t EastSea = 0x102060;

// A 64 x 64 world: provinces 1 (red, west) and 2 (green, east) share a border along x = 32 for rows
// below 40; province 3 (blue) is a strip over both at rows 40 to 47; two seas (4 west, 7 east of
// x = 48) cover rows 48 to 63 but for an island (5) at x 8 to 15, rows 56 to 63. Province 6 has no pixels.
inline uint32_t WorldPixel(int32_t x, int32_t y)
{
    if (y >= 56 && x >= 8 && x < 16)
        return Island;
    if (y >= 48)
        return x < 48 ? Sea : EastSea;
    if (y >= 40)
        return Blue;
    return x < 32 ? Red : Green;
}

// Writes every file of the world into the content folder's map/; entries of files override the defaults.
inline void WriteTestMap(const CTempDir& content, std::map<std::string, std::string> files = {})
{
    std::map<std::string, std::string> world = {
        {"default.map", "max_provinces = 8\ndefinitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                        "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                        "tree_definition = \"trees.bmp\"\nterrain_definition = \"terrain.txt\"\n"
                        "sea_zones = { 4 4 }\nsea_zones = { 7 7 }\n"},
        {"definition.csv", "province;red;green;blue;x;x\n1;192;0;0;Redholm;x\n2;0;192;0;Greenmark;x\n"
                           "3;0;0;192;Bluefen;x\n4;32;32;128;Grey Sea;x\n5;128;128;0;Isle;x\n7;16;32;96;East Sea;x\n"},
        {"provinces.bmp", MakeBitmapFile(64, 64, 24, WorldPixel)},
        {"rivers.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 255u; })},
        {"terrain.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t y) { return y >= 48 ? 15u : 0u; })},
        {"topology.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 100u; })},
        {"trees.bmp", MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 0u; })},
        {"terrain.txt", "terrain = 2\ncategories = {\n\tplains = { movement_cost = 1.0 }\n"
                        "\tocean = { movement_cost = 1.0 is_water = yes }\n}\n"
                        "plains_0 = { type = plains color = { 0 } }\nocean_15 = { type = ocean color = { 15 } }\n"},
    };
    for (auto& [name, bytes] : files)
        world[name] = bytes;
    for (const auto& [name, bytes] : world)
        content.WriteFile("map/" + name, bytes);
}

}  // namespace testmap
