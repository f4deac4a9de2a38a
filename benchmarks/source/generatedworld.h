// Benchmark support: the pieces of a generated world that several benchmarks share: a map of 1,000
// provinces on 40 x 25 cells of 8 x 10 pixels on a 320 x 256 bitmap (the rows below the cells belong to
// the last row), its counts, and three opinion modifiers of every kind of lifetime.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/tempdir.h"
#include "tests/support/testbitmap.h"
#include "tests/support/testmap.h"

namespace generatedworld {

constexpr int32_t Provinces = 1000;
constexpr int32_t Columns = 40;
constexpr int32_t Width = 320;
constexpr int32_t Height = 256;

inline uint32_t ProvinceColour(int32_t id)
{
    return uint32_t(id) * 97u % 0xfffffu + 0x100000u;
}

inline int32_t ProvinceAt(int32_t x, int32_t y)
{
    const int32_t row = std::min(y / 10, Provinces / Columns - 1);
    return row * Columns + x / 8 + 1;
}

// The map's files in the content folder.
inline void WriteMap(const CTempDir& content)
{
    std::string definitions = "province;red;green;blue;x;x\n";
    for (int32_t id = 1; id <= Provinces; ++id) {
        const uint32_t colour = ProvinceColour(id);
        definitions += std::to_string(id) + ";" + std::to_string(colour >> 16) + ";" +
                       std::to_string((colour >> 8) & 255) + ";" + std::to_string(colour & 255) + ";Land" +
                       std::to_string(id) + ";x\n";
    }
    auto flat = [](uint32_t value) { return [value](int32_t, int32_t) { return value; }; };
    testmap::WriteTestMap(
        content,
        {{"default.map", "max_provinces = " + std::to_string(Provinces + 1) +
                             "\ndefinitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                             "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                             "tree_definition = \"trees.bmp\"\nterrain_definition = \"terrain.txt\"\n"},
         {"definition.csv", definitions},
         {"provinces.bmp",
          MakeBitmapFile(Width, Height, 24, [](int32_t x, int32_t y) { return ProvinceColour(ProvinceAt(x, y)); })},
         {"rivers.bmp", MakeBitmapFile(Width, Height, 8, flat(255u))},
         {"terrain.bmp", MakeBitmapFile(Width, Height, 8, flat(0u))},
         {"topology.bmp", MakeBitmapFile(Width, Height, 8, flat(100u))},
         {"trees.bmp", MakeBitmapFile(Width, Height, 8, flat(0u))}});
}

// The character becomes the count of the province, holding its county and the barony of its seat.
inline void MakeCount(CCharacter& character, int32_t province)
{
    const std::string number = std::to_string(province);
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& county = titles.CreateLandedTitle(("c_generated_" + number).c_str(), 2, false, nullptr);
    CLandedTitle& barony = titles.CreateLandedTitle(("b_generated_" + number).c_str(), 1, false, nullptr);
    barony.SetLiege(county, false);
    county.SetProvince(uint16_t(province));
    county.ChangeHolder(character);
    barony.ChangeHolder(character);
}

// The opinion modifiers bench_liked (five years), bench_feud (decaying) and bench_grateful (not stacking).
inline void ReadOpinionModifiers()
{
    auto* buffer = new CByteBuffer;
    const std::string text = "bench_liked = { opinion = 10 years = 5 }\nbench_feud = { opinion = -8 months = 30 "
                             "decay = yes }\nbench_grateful = { opinion = 4 months = 2 stacking = no }\n";
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION", true);
    COpinionModifierDatabase::Instance().ReadOpinionModifiers(parser);
}

}  // namespace generatedworld
