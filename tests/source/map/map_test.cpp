// Tests of the map's start-up: its province count and the linking of its objects once.
#include <gtest/gtest.h>

#include "source/map/map.h"
#include "tests/support/vfsfixture.h"

namespace {
class MapTest : public CVirtualFileSystemTest
{
protected:
    void TearDown() override
    {
        CMap::Destroy();
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(MapTest, TheProvinceCountComesFromDefaultMapAndAWrongOneIsRefused)
{
    m_Content.WriteFile("map/default.map", "width = 512\nmax_provinces = 49\nsea_zones = { 41 48 }\n");
    MountAll();
    CMap& map = CMap::Instance();
    map.Load(nullptr);
    EXPECT_EQ(map.GetProvinceCount(), 49);
    m_Content.WriteFile("map/default.map", "max_provinces = 70000\n");
    map.Load(nullptr);
    EXPECT_EQ(map.GetProvinceCount(), 0);
}

TEST_F(MapTest, WithoutAMapFileTheMapHasNoProvincesAndLinksOnce)
{
    MountAll();
    CMap& map = CMap::Instance();
    map.Load(nullptr);
    EXPECT_EQ(map.GetProvinceCount(), 0);
    EXPECT_FALSE(map.AreMapObjectsLinked());
    map.LinkMapObjects();
    EXPECT_TRUE(map.AreMapObjectsLinked());
}
}  // namespace
