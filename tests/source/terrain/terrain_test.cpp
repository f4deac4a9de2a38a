// Tests of the terrain types and colour groups of the terrain definition file: values, bounds, kind flags,
// colours, defaults and the keys they do not know.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifierkind.h"
#include "source/terrain/terraincolorgroup.h"
#include "source/terrain/terraintype.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

int32_t CountTerrainLines(const std::vector<std::string>& lines, const std::string& text)
{
    int32_t count = 0;
    for (const std::string& line : lines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void ReadInto(CPersistent& record, const std::string& text)
{
    record.Read(*TextParser(text));
}

TEST(TerrainTypeTest, AMovementCostOfAHundredthOrLessIsRaisedToAHundredthWithAWarning)
{
    struct SCase
    {
        const char* text;
        int32_t raw;
        int32_t warnings;
    };
    const SCase cases[] = {{"0.005", 10, 1}, {"0.010", 10, 1}, {"0.011", 11, 0}, {"-2", 10, 1}, {"1.5", 1500, 0}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.text);
        CLogCapture log;
        CTerrainType terrain("plains", 0);
        ReadInto(terrain, std::string("movement_cost = ") + test.text);
        EXPECT_EQ(terrain.GetMovementCost().GetRaw(), test.raw);
        EXPECT_EQ(CountTerrainLines(log.Texts(LOG_ERROR), "WARNING: Terrain with movement_cost < 0.01 "),
                  test.warnings);
    }
    // Without the key the cost stays 0: the bound applies to a value read.
    EXPECT_EQ(CTerrainType("plains", 0).GetMovementCost().GetRaw(), 0);
}

TEST(TerrainTypeTest, TheKindFlagsComeFromTheExactKey)
{
    const char* const keys[] = {"plains", "mountain", "urban", "desert", "arctic", "hills", "jungle"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        const CTerrainType terrain(key, 0);
        const bool flags[] = {terrain.IsPlains(), terrain.IsMountain(), terrain.IsUrban(), terrain.IsDesert(),
                              terrain.IsArctic(), terrain.IsHills(),    terrain.IsJungle()};
        for (size_t flag = 0; flag < std::size(keys); ++flag)
            EXPECT_EQ(flags[flag], std::string(keys[flag]) == key) << keys[flag];
    }
    for (const char* key : {"Plains", "PLAINS", "mountains", "marsh"}) {
        const CTerrainType terrain(key, 0);
        EXPECT_FALSE(terrain.IsPlains() || terrain.IsMountain() || terrain.IsUrban() || terrain.IsDesert() ||
                     terrain.IsArctic() || terrain.IsHills() || terrain.IsJungle())
            << key;
    }
}

TEST(TerrainTypeTest, DefenderAndDefenceAreOneFieldAndTheLaterWins)
{
    struct SCase
    {
        const char* text;
        int32_t defence;
    };
    const SCase cases[] = {{"defence = 3", 3},
                           {"defender = 3", 3},
                           {"defence = 2 defender = 5", 5},
                           {"defender = 5 defence = 2", 2},
                           {"defence = strong", 0}};
    for (const SCase& test : cases) {
        CTerrainType terrain("hills", 0);
        ReadInto(terrain, test.text);
        EXPECT_EQ(terrain.GetDefence(), test.defence) << test.text;
    }
}

TEST(TerrainTypeTest, ColoursAboveOneAreBytesAndTheAlphaIsTakenAsWritten)
{
    CTerrainType bytes("plains", 0);
    EXPECT_FLOAT_EQ(bytes.GetColor().GetRed(), 1.0f);
    EXPECT_FLOAT_EQ(bytes.GetColor().GetAlpha(), 1.0f);
    ReadInto(bytes, "color = { 255 128 0 }");
    EXPECT_FLOAT_EQ(bytes.GetColor().GetRed(), 1.0f);
    EXPECT_NEAR(bytes.GetColor().GetGreen(), 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(bytes.GetColor().GetBlue(), 0.0f);
    EXPECT_FLOAT_EQ(bytes.GetColor().GetAlpha(), 1.0f);

    CTerrainType shares("plains", 0);
    ReadInto(shares, "color = { 0.5 0.5 0.5 0.5 }");
    EXPECT_FLOAT_EQ(shares.GetColor().GetRed(), 0.5f);
    EXPECT_FLOAT_EQ(shares.GetColor().GetGreen(), 0.5f);
    EXPECT_FLOAT_EQ(shares.GetColor().GetBlue(), 0.5f);
    EXPECT_FLOAT_EQ(shares.GetColor().GetAlpha(), 0.5f);
}

TEST(TerrainTypeTest, OtherKeysAreTheTerrainsModifier)
{
    CLogCapture log;
    CTerrainType terrain("marsh", 2);
    ReadInto(terrain, "is_water = perhaps\nbottleneck_chance = 25\nsupply_limit = -1\nswampiness = 3\n");
    EXPECT_EQ(terrain.GetIndex(), 2);
    EXPECT_FALSE(terrain.IsWater());
    EXPECT_EQ(terrain.GetBottleneckChance(), 25);
    int32_t supplyLimit = -1;
    for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind) {
        if (GetModifierKind(kind).GetKeyId() == FindTokenId("supply_limit"))
            supplyLimit = kind;
    }
    ASSERT_GE(supplyLimit, 0);
    EXPECT_EQ(terrain.GetModifier().GetValue(supplyLimit).GetRaw(), -1000);
    EXPECT_EQ(terrain.GetModifier().GetKey(), "marsh");
    const std::vector<std::string> errors = log.Texts(LOG_KORVATH_ERROR);
    EXPECT_EQ(CountTerrainLines(errors, "Malformed"), 1) << "is_water = perhaps";
    EXPECT_EQ(CountTerrainLines(errors, "Undefined modifier type!"), 1) << "swampiness";
}

TEST(TerrainColorGroupTest, AGroupWithoutItsKeysHasATextureNoDensityAndNoType)
{
    const CTerrainColorGroup group("plains_0", 3);
    EXPECT_TRUE(group.HasTexture());
    EXPECT_EQ(group.GetTreeDensity(), -1);
    EXPECT_EQ(group.GetTerrainType(), nullptr);
    EXPECT_EQ(group.GetPriority(), 0);
    EXPECT_EQ(group.GetWorkingPriority(), -1);
    EXPECT_EQ(group.GetIndex(), 3);
    EXPECT_EQ(group.GetName(), "plains_0");
}

TEST(TerrainColorGroupTest, AnUnknownKeyLogsBadTerrainAndReadingGoesOn)
{
    CLogCapture log;
    CTerrainColorGroup group("forest_5", 0);
    ReadInto(group, "type = forest\nshade = { 1 2 }\ncolor = { 5 x 7 }\npriority = 4\naltitude = 1.5\n"
                    "has_texture = no\ntree = pine\ntree_density = 12\nobjects = { rock = 0.5 log = many }\n");
    EXPECT_EQ(CountTerrainLines(log.Texts(LOG_ERROR), "Bad terrain"), 1);
    EXPECT_EQ(group.GetTypeKey(), "forest");
    EXPECT_EQ(group.GetColorIndices(), (std::vector<int32_t>{5, 0, 7}));
    EXPECT_EQ(group.GetPriority(), 4);
    EXPECT_EQ(group.GetWorkingPriority(), 4);
    EXPECT_FLOAT_EQ(group.GetAltitude(), 1.5f);
    EXPECT_FALSE(group.HasTexture());
    EXPECT_EQ(group.GetTree(), "pine");
    EXPECT_EQ(group.GetTreeDensity(), 12);
    ASSERT_EQ(group.GetObjects().size(), 2u);
    EXPECT_EQ(group.GetObjects()[0].first, "rock");
    EXPECT_FLOAT_EQ(group.GetObjects()[0].second, 0.5f);
    // A value that is no number is reported and the pair kept.
    EXPECT_EQ(group.GetObjects()[1].first, "log");
    EXPECT_EQ(CountTerrainLines(log.Texts(LOG_KORVATH_ERROR), "Malformed"), 1);
}

}  // namespace
