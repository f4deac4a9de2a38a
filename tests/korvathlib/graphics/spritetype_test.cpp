// Tests of the sprite types of .gfx files: what is read, the sizes of frames and progress bars, the
// texture check of the loading phase and the load groups.
#include <gtest/gtest.h>

#include "korvathlib/base/debugscripts.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/graphics/spritetype.h"
#include "korvathlib/graphics/texturehandler.h"
#include "tests/korvathlib/graphics/graphicsfixture.h"
#include "tests/support/logcapture.h"

namespace {
class SpriteTypeTest : public CGraphicsTest
{
protected:
    void TearDown() override
    {
        DebugScripts = false;
        CGraphicsTest::TearDown();
    }

    bool Logged(const CLogCapture& capture, const std::string& part) const
    {
        for (const auto& line : capture.Lines()) {
            if (line.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(SpriteTypeTest, EntriesOfTheBlockAreReadAndOthersReported)
{
    CLogCapture capture;
    ReadSprites(R"(bitmapfonts = { bitmapfont = { name = "ignored" } }
spriteTypes = {
    spriteType = { name = "GFX_strip" texturefile = "gfx/strip.dds" noOfFrames = 3 loadType = 3 }
    corneredTileSpriteType = { name = "GFX_corner" texturefile = "gfx/square.dds" }
    progressbartype = { name = "GFX_bar" textureFile1 = "gfx/wide.dds" textureFile2 = "gfx/wide.dds"
                        size = { x = 637 y = 12 } }
    spriteType = { name = "gfx_Square" texturefile = "gfx/square.dds" }
    spriteType = { name = "GFX_square" texturefile = "gfx/wide.dds" }
})");
    // One report: the kind of sprite the reader does not build; the other top-level block is not its.
    int32_t errors = 0;
    for (const auto& line : capture.Lines())
        errors += line.channel == LOG_KORVATH_ERROR ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Logged(capture, "corneredTileSpriteType"));
    EXPECT_EQ(m_Graphics->FindSpriteType("GFX_corner"), nullptr);

    const CSpriteType* strip = m_Graphics->FindSpriteType("gfx_STRIP");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetSize().width, 32);
    EXPECT_EQ(strip->GetSize().height, 24);
    EXPECT_EQ(strip->GetLoadGroup(), 3);
    EXPECT_EQ(strip->GetShownWidth(5), 32) << "a plain sprite ignores the value";

    const CSpriteType* bar = m_Graphics->FindSpriteType("GFX_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsProgressBar());
    EXPECT_EQ(bar->GetSize().width, 637) << "the bar's own size, not its texture's";
    EXPECT_EQ(bar->GetShownWidth(637), 637);
    EXPECT_EQ(bar->GetShownWidth(10000), 637);
    EXPECT_EQ(bar->GetShownWidth(-3), 0);
    EXPECT_EQ(bar->GetShownWidth(100), 100);

    // A name read later replaces the earlier, whatever its letter case.
    EXPECT_EQ(m_Graphics->FindSpriteType("GFX_SQUARE")->GetTextureFile(), "gfx/wide.dds");
}

TEST_F(SpriteTypeTest, ATextureThatCannotBeLoadedLeavesTheSpriteWithoutSize)
{
    CLogCapture capture;
    ReadSprites(R"(spriteTypes = { spriteType = { name = "GFX_lost" texturefile = "gfx/lost.dds" } })");
    EXPECT_TRUE(Logged(capture, "Error initialising texture: gfx/lost.dds for spritetype GFX_lost"));
    EXPECT_FALSE(m_Graphics->FindSpriteType("GFX_lost")->IsLoaded());
    EXPECT_EQ(m_Graphics->FindSpriteType("GFX_lost")->GetSize().width, 0);
}

TEST_F(SpriteTypeTest, TheTextureCheckRunsWithDebugScriptsOnly)
{
    ReadSprites(R"(spriteTypes = {
    spriteType = { name = "GFX_tga" texturefile = "gfx/square.tga" }
    spriteType = { name = "GFX_missing" texturefile = "gfx/missing.dds" }
    spriteType = { name = "GFX_empty" }
    spriteType = { name = "GFX_ignored" texturefile = "gfx/gone.dds" ignore_texture_existance = yes }
    spriteType = { name = "GFX_too_early" ignore_texture_existance = yes texturefile = "gfx/gone2.dds" }
    progressbartype = { name = "GFX_bar" textureFile1 = "gfx/gone3.dds" }
})");
    {
        CLogCapture quiet;
        m_Graphics->ValidateSpriteTextures();
        EXPECT_TRUE(quiet.Lines().empty());
    }
    DebugScripts = true;
    CLogCapture capture;
    m_Graphics->ValidateSpriteTextures();
    EXPECT_FALSE(Logged(capture, "GFX_tga")) << "a .tga name is accepted when the .dds exists";
    EXPECT_TRUE(Logged(capture, "Sprite type \"GFX_missing\" is referencing inexistent texture: \"gfx/missing.dds\""));
    EXPECT_TRUE(Logged(capture, "Sprite type \"GFX_empty\" is not referencing any texture"));
    EXPECT_FALSE(Logged(capture, "GFX_ignored"));
    EXPECT_TRUE(Logged(capture, "GFX_too_early")) << "textureFile clears an earlier ignore_texture_existance";
    EXPECT_FALSE(Logged(capture, "GFX_bar")) << "only plain sprites are checked";
}

TEST_F(SpriteTypeTest, LoadGroupsLoadAndUnloadTheirOwnSprites)
{
    ReadSprites(R"(spriteTypes = {
    spriteType = { name = "GFX_map" texturefile = "gfx/square.dds" loadType = 3 }
    spriteType = { name = "GFX_interface" texturefile = "gfx/wide.dds" loadType = 1 }
})");
    m_Graphics->UnloadGroup(3);
    EXPECT_FALSE(m_Graphics->FindSpriteType("GFX_map")->IsLoaded());
    EXPECT_TRUE(m_Graphics->FindSpriteType("GFX_interface")->IsLoaded());
    m_Graphics->LoadGroup(3);
    EXPECT_TRUE(m_Graphics->FindSpriteType("GFX_map")->IsLoaded());
    EXPECT_EQ(m_Graphics->GetTextureHandler().GetLoadedCount(), 2);
}
}  // namespace
