// Tests of the region colours file: its entries in order, bad ones kept white in their place, and the file
// a mod puts in place of the game's.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/graphics/color.h"
#include "source/directorysettings/directorysettings.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {

class RegionColoursTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        CDirectorySettings::Create();
    }
    void TearDown() override
    {
        CDirectorySettings::Create();
        CVirtualFileSystemTest::TearDown();
    }

    struct SColour
    {
        float red, green, blue, alpha;
        bool white;
    };
    static void ExpectColours(const std::vector<SColour>& expected)
    {
        const std::vector<CColor>& colours = CCurrentGameState::AccessInstance()->GetRegionColours();
        ASSERT_EQ(colours.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(colours[i].GetRed(), expected[i].red);
            EXPECT_FLOAT_EQ(colours[i].GetGreen(), expected[i].green);
            EXPECT_FLOAT_EQ(colours[i].GetBlue(), expected[i].blue);
            EXPECT_FLOAT_EQ(colours[i].GetAlpha(), expected[i].alpha);
            EXPECT_EQ(colours[i].IsWhite(), expected[i].white);
        }
    }
};

TEST_F(RegionColoursTest, EntriesKeepTheirOrderAndABadOneStaysWhite)
{
    m_Content.WriteFile("common/region_colors.txt", "color = { 255 0 0 }\nregion = { 1 2 }\ncolor = { 0.5 0.5 0.5 1 }\n"
                                                    "color = { red }\ncolor = { 0 0 128 0.25 }\n");
    CLogCapture log;
    CTestGameWorld world;
    ExpectColours(
        {{1, 0, 0, 1, false}, {0.5f, 0.5f, 0.5f, 1, false}, {1, 1, 1, 1, true}, {0, 0, 128.0f / 255.0f, 0.25f, false}});
    // One error, about the bad entry of the file.
    std::vector<std::string> errors;
    for (const auto& line : log.Lines()) {
        if (line.text.find("region_colors.txt") != std::string::npos)
            errors.push_back(line.text);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("red"), std::string::npos) << errors[0];

    world.State().Clear(false);
    EXPECT_TRUE(world.State().GetRegionColours().empty());
}

TEST_F(RegionColoursTest, WithoutTheFileThereAreNone)
{
    CTestGameWorld world;
    EXPECT_TRUE(world.State().GetRegionColours().empty());
}

TEST_F(RegionColoursTest, AModThatReplacesOrExtendsCommonBringsItsOwnFile)
{
    m_Content.WriteFile("common/region_colors.txt", "color = { 255 0 0 }\n");
    m_Content.WriteFile("mod/replacing.mod", "replace = common\n");
    m_Content.WriteFile("mod/extending.mod", "extend = common\n");
    {
        ASSERT_TRUE(CDirectorySettings::Instance()->LoadMod("replacing"));
        CTestGameWorld world;
        EXPECT_TRUE(world.State().GetRegionColours().empty());
    }
    CDirectorySettings::Create();
    {
        ASSERT_TRUE(CDirectorySettings::Instance()->LoadMod("extending"));
        CTestGameWorld world;
        ExpectColours({{1, 0, 0, 1, false}});
    }
    m_Content.WriteFile("mod/extending/common/region_colors.txt", "color = { 0 255 0 }\n");
    {
        CTestGameWorld world;
        ExpectColours({{0, 1, 0, 1, false}});
    }
    CDirectorySettings::Create();
    ASSERT_TRUE(CDirectorySettings::Instance()->LoadMod("replacing"));
    CTestGameWorld world;
    EXPECT_TRUE(world.State().GetRegionColours().empty());
    m_Content.WriteFile("mod/replacing/common/region_colors.txt", "color = { 0 0 255 }\n");
    world.State().LoadRegionColours();
    ExpectColours({{0, 0, 1, 1, false}});
}

}  // namespace
