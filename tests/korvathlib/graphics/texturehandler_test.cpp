// Tests of the texture headers the texture handler reads, and of its slots.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/graphics/texturehandler.h"
#include "tests/support/texturefile.h"
#include "tests/support/vfsfixture.h"

namespace {
std::string TgaHeader(uint8_t type, uint8_t depth, uint16_t width, uint16_t height)
{
    std::string bytes(18, '\0');
    bytes[2] = char(type);
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    bytes[16] = char(depth);
    return bytes;
}

TEST(TextureHeader, SizesOfTheKindsItKnowsAndRefusals)
{
    struct SCase
    {
        const char* what;
        std::string bytes;
        bool read;
        int32_t width;
        int32_t height;
    };
    const SCase cases[] = {
        {"DDS", DdsFileBytes(637, 12), true, 637, 12},
        {"DDS header cut short", DdsFileBytes(64, 64).substr(0, 100), false, 0, 0},
        {"DDS of width 0", DdsFileBytes(0, 64), false, 0, 0},
        {"DDS wider than any device", DdsFileBytes(70000, 4), false, 0, 0},
        {"true-colour Targa", TgaHeader(2, 32, 256, 128), true, 256, 128},
        {"run-length grey Targa", TgaHeader(11, 8, 16, 16), true, 16, 16},
        {"Targa of an unknown image type", TgaHeader(7, 32, 16, 16), false, 0, 0},
        {"Targa of an unknown depth", TgaHeader(2, 12, 16, 16), false, 0, 0},
        {"a text file", std::string("spriteTypes = { }\n"), false, 0, 0},
        {"nothing", std::string(), false, 0, 0},
    };
    for (const SCase& test : cases) {
        int32_t width = 0;
        int32_t height = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(test.bytes.data());
        EXPECT_EQ(ReadTextureSize(bytes, test.bytes.size(), width, height), test.read) << test.what;
        EXPECT_EQ(width, test.width) << test.what;
        EXPECT_EQ(height, test.height) << test.what;
    }
}

class TextureHandlerTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        m_Content.WriteFile("gfx/a.dds", DdsFileBytes(32, 16));
        m_Content.WriteFile("gfx/broken.dds", "not a texture");
        MountAll();
    }
};

TEST_F(TextureHandlerTest, AFileLoadedTwiceSharesItsSlotUntilTheLastRelease)
{
    CTextureHandler textures;
    const int32_t first = textures.LoadTexture("gfx/a.dds");
    ASSERT_GE(first, 0);
    EXPECT_EQ(textures.LoadTexture("gfx/a.dds"), first);
    EXPECT_EQ(textures.GetTexture(first)->width, 32);
    EXPECT_EQ(textures.GetTexture(first)->height, 16);
    textures.ReleaseTexture(first);
    EXPECT_NE(textures.GetTexture(first), nullptr);
    textures.ReleaseTexture(first);
    EXPECT_EQ(textures.GetTexture(first), nullptr);
    EXPECT_EQ(textures.GetLoadedCount(), 0);
}

TEST_F(TextureHandlerTest, FilesThatAreNoTexturesGetNoSlot)
{
    CTextureHandler textures;
    EXPECT_EQ(textures.LoadTexture("gfx/broken.dds"), -1);
    EXPECT_EQ(textures.LoadTexture("gfx/missing.dds"), -1);
    EXPECT_EQ(textures.GetLoadedCount(), 0);
}
}  // namespace
