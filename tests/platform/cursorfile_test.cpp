// Tests of reading Windows cursor files: colour depths, transparency, hot spots, the first frame of an
// animated cursor, and files that are not cursors.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/cursorfile.h"

namespace {
void U16(std::string& out, uint32_t v)
{
    out += char(v);
    out += char(v >> 8);
}

void U32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += char(v >> (8 * i));
}

// A cursor file of one image: the colour rows and the mask rows (both bottom-up) as given.
std::string CursorFile(int32_t width, int32_t height, int32_t bitCount, const std::string& palette,
                       const std::string& rows, SCursorHotSpot hotSpot, uint16_t type = 2)
{
    std::string image;
    U32(image, 40);
    U32(image, uint32_t(width));
    U32(image, uint32_t(height * 2));
    U16(image, 1);
    U16(image, uint32_t(bitCount));
    U32(image, 0);
    U32(image, uint32_t(rows.size()));
    U32(image, 0);
    U32(image, 0);
    U32(image, uint32_t(palette.size() / 4));
    U32(image, 0);
    image += palette + rows;
    std::string file;
    U16(file, 0);
    U16(file, type);
    U16(file, 1);
    file += char(width);
    file += char(height);
    file += char(0);
    file += char(0);
    U16(file, uint32_t(hotSpot.x));
    U16(file, uint32_t(hotSpot.y));
    U32(file, uint32_t(image.size()));
    U32(file, 22);
    return file + image;
}

// 2 × 2 at 32 bits: the bottom row opaque red and half-transparent green, the top row transparent
// blue and opaque white.
std::string AlphaCursor()
{
    std::string rows;
    for (uint32_t bgra : {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFFFFFFFFu})
        U32(rows, bgra);
    return CursorFile(2, 2, 32, "", rows, {1, 0});
}

// 2 × 2 at 1 bit: black and white from the palette, the mask hiding the bottom-left pixel.
std::string MaskedCursor()
{
    std::string palette;
    U32(palette, 0x00000000);
    U32(palette, 0x00FFFFFF);
    std::string rows;
    U32(rows, 0x40);
    U32(rows, 0x80);
    U32(rows, 0x80);
    U32(rows, 0x00);
    return CursorFile(2, 2, 1, palette, rows, {0, 1});
}

std::string Chunk(const char* id, const std::string& body)
{
    std::string chunk(id, 4);
    U32(chunk, uint32_t(body.size()));
    chunk += body;
    if (body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

std::string AnimatedCursor(const std::string& frame)
{
    const std::string body =
        "ACON" + Chunk("anih", std::string(36, '\0')) + Chunk("LIST", "fram" + Chunk("icon", frame));
    std::string file = "RIFF";
    U32(file, uint32_t(body.size()));
    return file + body;
}

uint32_t Pixel(const SDL_Surface* surface, int x, int y)
{
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
}

SDL_Surface* Decode(const std::string& bytes, SCursorHotSpot& hotSpot)
{
    return DecodeCursorFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), hotSpot);
}

TEST(CursorFileTest, ThirtyTwoBitImagesKeepTheirAlpha)
{
    SCursorHotSpot hotSpot;
    SDL_Surface* cursor = Decode(AlphaCursor(), hotSpot);
    ASSERT_NE(cursor, nullptr) << SDL_GetError();
    EXPECT_EQ(cursor->format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(hotSpot.x, 1);
    EXPECT_EQ(hotSpot.y, 0);
    EXPECT_EQ(Pixel(cursor, 0, 0), 0x000000FFu);
    EXPECT_EQ(Pixel(cursor, 1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(cursor, 0, 1), 0xFFFF0000u);
    EXPECT_EQ(Pixel(cursor, 1, 1), 0x8000FF00u);
    SDL_FreeSurface(cursor);
}

TEST(CursorFileTest, PalettedImagesTakeTransparencyFromTheMask)
{
    SCursorHotSpot hotSpot;
    SDL_Surface* cursor = Decode(MaskedCursor(), hotSpot);
    ASSERT_NE(cursor, nullptr) << SDL_GetError();
    EXPECT_EQ(hotSpot.x, 0);
    EXPECT_EQ(hotSpot.y, 1);
    EXPECT_EQ(Pixel(cursor, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(cursor, 1, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(cursor, 0, 1) >> 24, 0u);
    EXPECT_EQ(Pixel(cursor, 1, 1), 0xFFFFFFFFu);
    SDL_FreeSurface(cursor);
}

TEST(CursorFileTest, AnAnimatedCursorGivesItsFirstFrame)
{
    SCursorHotSpot hotSpot;
    SDL_Surface* cursor = Decode(AnimatedCursor(MaskedCursor()), hotSpot);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(hotSpot.x, 0);
    EXPECT_EQ(hotSpot.y, 1);
    SDL_FreeSurface(cursor);
}

TEST(CursorFileTest, WhatIsNoReadableCursorGivesNothing)
{
    std::string png = AlphaCursor();
    png.replace(22, 8, "\x89PNG\r\n\x1a\n");
    std::string huge = MaskedCursor();
    huge[22 + 4] = char(0x01);
    huge[22 + 5] = char(0x01);
    std::string compressed = MaskedCursor();
    compressed[22 + 16] = 1;
    std::string nineBits = MaskedCursor();
    nineBits[22 + 14] = 9;
    std::string pastTheEnd = MaskedCursor();
    pastTheEnd[6 + 12] = char(0x7F);
    std::string noImages = MaskedCursor();
    noImages[4] = 0;
    const std::string cases[] = {
        "",
        "not a cursor at all, just text",
        MaskedCursor().substr(0, 40),
        AlphaCursor().substr(0, AlphaCursor().size() - 4),
        png,
        huge,
        compressed,
        nineBits,
        pastTheEnd,
        noImages,
        AnimatedCursor("short"),
        // Colour rows missing from an image that claims to be complete.
        CursorFile(2, 2, 32, "", "", {0, 0}),
        CursorFile(2, 2, 1, std::string(8, '\0'), std::string(8, '\0'), {0, 0}),
        AnimatedCursor(MaskedCursor()).substr(0, 30),
        // A frame is an image, not another animated cursor to be opened in turn.
        AnimatedCursor(AnimatedCursor(MaskedCursor())),
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCursorHotSpot hotSpot;
        SDL_Surface* cursor = Decode(cases[i], hotSpot);
        EXPECT_EQ(cursor, nullptr) << "case " << i;
        SDL_FreeSurface(cursor);
    }
}
}  // namespace
