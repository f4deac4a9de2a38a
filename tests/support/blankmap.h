// Test support: the files of a map of a given number of provinces without pixels, for tests that need
// only the map's province count.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/tempdir.h"
#include "tests/support/testbitmap.h"

inline void WriteBlankMap(CTempDir& content, int32_t provinces)
{
    content.WriteFile("map/default.map", "max_provinces = " + std::to_string(provinces) +
                                             "\ndefinitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                                             "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\n"
                                             "heightmap = \"topology.bmp\"\ntree_definition = \"trees.bmp\"\n"
                                             "terrain_definition = \"terrain.txt\"\n");
    content.WriteFile("map/definition.csv", "province;red;green;blue;x;x\n");
    for (const char* bitmap : {"rivers.bmp", "terrain.bmp", "topology.bmp", "trees.bmp"})
        content.WriteFile(std::string("map/") + bitmap, MakeBitmapFile(64, 64, 8, [](int32_t, int32_t) { return 0u; }));
    content.WriteFile("map/provinces.bmp", MakeBitmapFile(64, 64, 24, [](int32_t, int32_t) { return 0xffffffu; }));
    content.WriteFile("map/terrain.txt", "terrain = 1\ncategories = { plains = { movement_cost = 1.0 } }\n"
                                         "plains_0 = { type = plains color = { 0 } }\n");
}
