// Tests of the map: default.map and its files, the definitions, the index map, the templates built from
// the bitmaps, the size defines, and the files the map refuses.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "qvn_core/exception.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/terrain/terraintype.h"
#include "tests/support/logcapture.h"
#include "tests/support/testbitmap.h"
#include "tests/support/testmap.h"
#include "tests/support/vfsfixture.h"

namespace {

using namespace testmap;

class MapTest : public CVirtualFileSystemTest
{
protected:
    void TearDown() override
    {
        CMap::Destroy();
        CVirtualFileSystemTest::TearDown();
    }

    // Writes every file of the world; entries of files override the defaults.
    void WriteWorld(std::map<std::string, std::string> files = {})
    {
        testmap::WriteTestMap(m_Content, std::move(files));
        MountAll();
    }

    CMap& Load()
    {
        CMap& map = CMap::Instance();
        map.Load(nullptr);
        return map;
    }
};

TEST_F(MapTest, WithoutMaxProvincesThereAreNoTemplatesAndNoProvinces)
{
    WriteWorld({{"default.map", "definitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                                "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                                "tree_definition = \"trees.bmp\"\nterrain_definition = \"terrain.txt\"\n"}});
    CMap& map = Load();
    EXPECT_TRUE(map.GetTemplates().empty());
    EXPECT_TRUE(map.GetProvinces().empty());
    EXPECT_EQ(map.GetProvinceCount(), 0);
}

TEST_F(MapTest, DefinitionsFillTheirIdsAndLeaveTheOthersEmpty)
{
    WriteWorld({{"definition.csv", "province;red;green;blue;x;x\n1;192;0;0;Redholm;x\n9;1;2;3;Beyond;x\n"
                                   "-2;4;5;6;Below;x\n2;0;192;0;Greenmark;x\n"}});
    CMap& map = Load();
    EXPECT_EQ(map.GetProvinceCount(), 8);
    // The header line reads as id 0.
    EXPECT_EQ(map.GetDefinitionName(0), "x");
    EXPECT_EQ(map.GetDefinitionColour(1), 0xc00000);
    EXPECT_EQ(map.GetDefinitionName(2), "Greenmark");
    for (int32_t id : {3, 4, 5, 6, 7}) {
        EXPECT_EQ(map.GetDefinitionColour(id), 0) << id;
        EXPECT_EQ(map.GetDefinitionName(id), "") << id;
    }
    EXPECT_EQ(map.GetDefinitionName(9), "");
}

TEST_F(MapTest, TheIndexMapTellsWhiteBlackUnknownAndTheFirstOfTwoDefinitionsOfOneColour)
{
    WriteWorld(
        {{"provinces.bmp", MakeBitmapFile(64, 64, 24,
                                          [](int32_t x, int32_t y) {
                                              if (y == 0 && x < 4)
                                                  return std::array<uint32_t, 4>{0xffffff, 0, 0x123456, Red}[size_t(x)];
                                              return WorldPixel(x, y);
                                          })},
         {"definition.csv", "1;192;0;0;Redholm;x\n2;0;192;0;Greenmark;x\n3;0;0;192;Bluefen;x\n"
                            "4;32;32;128;Grey Sea;x\n5;128;128;0;Isle;x\n6;192;0;0;Second red;x\n"}});
    CMap& map = Load();
    EXPECT_EQ(map.GetProvinceIndex(0, 0), -1);
    EXPECT_EQ(map.GetProvinceIndex(1, 0), -2);
    EXPECT_EQ(map.GetProvinceIndex(2, 0), 0);
    EXPECT_EQ(map.GetProvinceIndex(3, 0), 1);
    EXPECT_EQ(map.GetProvinceIndex(40, 10), 2);
}

TEST_F(MapTest, SeaZoneBlocksGiveTheirFirstAndLastNumbers)
{
    WriteWorld();
    m_Content.WriteFile("map/default.map", "definitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                                           "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\n"
                                           "heightmap = \"topology.bmp\"\ntree_definition = \"trees.bmp\"\n"
                                           "terrain_definition = \"terrain.txt\"\nsea_zones = { 949 1017 }\n"
                                           "sea_zones = { 1018 1018 }\nsea_zones = { 5 9 7 }\n");
    CMap& map = Load();
    using Range = std::pair<int32_t, int32_t>;
    EXPECT_EQ(map.GetSeaZoneRanges(), (std::vector<Range>{{949, 1017}, {1018, 1018}, {5, 7}}));
    EXPECT_TRUE(map.IsSeaZone(7));
    EXPECT_FALSE(map.IsSeaZone(8));
}

TEST_F(MapTest, AWrongRiverDepthAndAnUnknownKeyAreLoggedAndLoadingGoesOn)
{
    WriteWorld({{"rivers.bmp", MakeBitmapFile(64, 64, 24, [](int32_t, int32_t) { return 0xffffffu; })}});
    m_Content.WriteFile("map/default.map",
                        "foo = 1\n" + std::string("max_provinces = 8\ndefinitions = \"definition.csv\"\n"
                                                  "provinces = \"provinces.bmp\"\nrivers = \"rivers.bmp\"\n"
                                                  "terrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                                                  "tree_definition = \"trees.bmp\"\n"
                                                  "terrain_definition = \"terrain.txt\"\n"));
    CLogCapture log;
    CMap& map = Load();
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Unknown field 'foo' in mapfile"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Invalid bit depth for river map! Should be 8!"), errors.end());
    EXPECT_EQ(map.GetProvinceCount(), 8);
}

TEST_F(MapTest, PowerOfTwoDefinesAreOneUnlessForced)
{
    WriteWorld();
    CMap& map = Load();
    map.SetMapSizeDefines(false, 8192);
    for (const char* name : {"MAP_POW2_X", "MAP_POW2_Y", "FOW_POW2_X", "FOW_POW2_Y"})
        EXPECT_EQ(map.GetSizeDefine(name), 1.0f) << name;
    EXPECT_EQ(map.GetSizeDefine("MAP_SIZE_X"), 64.0f);
}

TEST_F(MapTest, AForcedPowerOfTwoOfAWideMapGivesThreeQuarters)
{
    WriteWorld({{"provinces.bmp", MakeBitmapFile(3072, 64, 24, [](int32_t, int32_t) { return Red; })}});
    CMap& map = Load();
    map.SetMapSizeDefines(true, 8192);
    EXPECT_FLOAT_EQ(map.GetSizeDefine("MAP_POW2_X"), 0.75f);
    EXPECT_FLOAT_EQ(map.GetSizeDefine("FOW_POW2_X"), 0.75f);
    EXPECT_FALSE(map.IsHeightIgnored());
}

TEST_F(MapTest, TemplatesKnowTheirLandWaterLakesAndNeighbours)
{
    WriteWorld({{"rivers.bmp", MakeBitmapFile(64, 64, 8, [](int32_t x, int32_t y) {
                     return x == 32 && (y == 19 || y == 20) ? 3u : 255u;
                 })}});
    CLogCapture log;
    CMap& map = Load();
    // Id 0 is named without a missing-name line; 6 has no pixels.
    for (const std::string& line : log.Texts(LOG_ERROR))
        EXPECT_EQ(line.find("PROV0"), std::string::npos) << line;
    const CProvinceTemplate& empty = *map.GetTemplate(6);
    EXPECT_EQ(empty.GetOriginX(), 1);
    EXPECT_EQ(empty.GetOriginY(), 1);
    EXPECT_EQ(empty.GetTextPosition().GetX(), 1.0f);
    EXPECT_EQ(empty.GetTextPosition().GetY(), -1.0f);
    const std::vector<std::string> graphics = log.Texts(LOG_GRAPHICS);
    EXPECT_NE(std::find(graphics.begin(), graphics.end(), "Province 6 has invalid origin"), graphics.end());

    EXPECT_TRUE(map.GetTemplate(1)->IsLand());
    EXPECT_FALSE(map.GetTemplate(4)->IsLand());
    EXPECT_FALSE(map.GetTemplate(4)->IsLake()) << "the west sea touches the east sea";
    EXPECT_FALSE(map.GetTemplate(1)->IsLake());
    // The island's only neighbour is the sea.
    EXPECT_TRUE(map.GetTemplate(5)->HasNoLandNeighbour());
    EXPECT_FALSE(map.GetTemplate(1)->HasNoLandNeighbour());

    const CProvinceTemplate& west = *map.GetTemplate(1);
    const CProvinceAdjacency& east = west.GetAdjacencies()[size_t(west.GetAdjacencyIndex(2))];
    EXPECT_EQ(east.kind, ADJACENCY_RIVER) << "the centre line crosses the river pixel";
    const CProvinceTemplate& strip = *map.GetTemplate(3);
    const CProvinceAdjacency& coast = strip.GetAdjacencies()[size_t(strip.GetAdjacencyIndex(4))];
    EXPECT_EQ(coast.kind, ADJACENCY_BORDER);
    EXPECT_EQ(coast.borderX, -1);
    EXPECT_EQ(coast.borderY, -1);
    for (int32_t id = 1; id <= 5; ++id) {
        if (map.GetTemplate(id)->IsLand())
            EXPECT_NE(map.GetTemplate(id)->GetTerrain(), nullptr) << id;
    }
    EXPECT_EQ(map.GetProvince(1).GetTerrain(), map.GetTemplate(1)->GetTerrain());
}

TEST_F(MapTest, AWaterProvinceWithoutNeighboursIsALakeAndALandOneNeverIs)
{
    WriteWorld({{"default.map", "max_provinces = 8\ndefinitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                                "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                                "tree_definition = \"trees.bmp\"\nterrain_definition = \"terrain.txt\"\n"
                                "sea_zones = { 4 4 }\nsea_zones = { 6 7 }\n"}});
    CMap& map = Load();
    EXPECT_TRUE(map.GetTemplate(6)->IsLake());
    EXPECT_TRUE(map.GetTemplate(6)->GetAdjacencies().empty());
    EXPECT_FALSE(map.GetTemplate(5)->IsLake());
}

// Each broken file ends the load with an exception that names the file.
TEST_F(MapTest, MissingAndBrokenMapFilesEndTheLoadNamingTheFile)
{
    struct SCase
    {
        const char* file;
        std::string bytes;
        const char* named;
    };
    const std::string header = "max_provinces = 8\ndefinitions = \"definition.csv\"\nprovinces = \"provinces.bmp\"\n"
                               "rivers = \"rivers.bmp\"\nterrain = \"terrain.bmp\"\nheightmap = \"topology.bmp\"\n"
                               "tree_definition = \"trees.bmp\"\nterrain_definition = \"terrain.txt\"\n";
    std::string tooWide = MakeBitmapFile(64, 64, 24, WorldPixel);
    tooWide[18] = char(0x00);
    tooWide[19] = char(0x80);  // 32768 pixels wide
    const std::vector<SCase> cases = {
        {"provinces.bmp", MakeBitmapFile(96, 64, 24, WorldPixel), "provinces.bmp"},
        {"provinces.bmp", tooWide, "provinces.bmp"},
        {"provinces.bmp", "BM not a bitmap", "provinces.bmp"},
        {"default.map", "max_provinces = 32768\n", "default.map"},
        {"default.map", "max_provinces = 8\ndefinitions = \"none.csv\"\n", "none.csv"},
        {"default.map", header + "rivers = \"nowhere.bmp\"\n", "nowhere.bmp"},
        {"default.map", header + "terrain_definition = \"none.txt\"\n", "none.txt"},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(std::string(test.file) + " naming " + test.named);
        WriteWorld({{test.file, test.bytes}});
        try {
            Load();
            ADD_FAILURE() << "the load went on";
        } catch (const CFileException& exception) {
            EXPECT_NE(exception.GetDescription().find(test.named), std::string::npos) << exception.GetDescription();
        }
        CMap::Destroy();
        CVirtualFileSystem::Shutdown();
        ASSERT_TRUE(CVirtualFileSystem::Init(TestProgramPath().c_str()));
    }
}

TEST_F(MapTest, WithoutDefaultMapTheLoadEnds)
{
    MountAll();
    EXPECT_THROW(Load(), CFileException);
}

}  // namespace
