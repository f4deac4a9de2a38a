// Reading the first image of a Windows cursor file through SDL's bitmap loader into an SDL cursor.
#include "platform/cursorfile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr int32_t MaxCursorSide = 256;
// Cursor files are a few kilobytes; anything much larger is not one.
constexpr Sint64 MaxCursorFileSize = 4 * 1024 * 1024;

uint16_t ReadU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void WriteU32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(value >> (8 * i));
}

// The first "icon" chunk of the "fram" list of an animated cursor; false when there is none.
bool FindFirstAnimationFrame(const uint8_t* data, size_t size, const uint8_t*& frame, size_t& frameSize)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "ACON", 4) != 0)
        return false;
    size_t position = 12;
    while (position + 8 <= size) {
        const uint8_t* chunk = data + position;
        const size_t length = ReadU32(chunk + 4);
        if (length > size - position - 8)
            return false;
        if (std::memcmp(chunk, "LIST", 4) == 0 && length >= 4 && std::memcmp(chunk + 8, "fram", 4) == 0) {
            size_t inner = 12;
            while (inner + 8 <= length + 8) {
                const uint8_t* sub = chunk + inner;
                const size_t subLength = ReadU32(sub + 4);
                if (subLength > length + 8 - inner - 8)
                    return false;
                if (std::memcmp(sub, "icon", 4) == 0) {
                    frame = sub + 8;
                    frameSize = subLength;
                    return true;
                }
                inner += 8 + subLength + (subLength & 1);
            }
            return false;
        }
        position += 8 + length + (length & 1);
    }
    return false;
}

// The alpha of pixel (x, y), counted from the top: from the 32-bit image's own alpha when it has any,
// otherwise from the mask that follows the colour rows (a set bit is transparent).
class CCursorAlpha
{
public:
    // available: the bytes from the first colour row to the end of the image.
    CCursorAlpha(const uint8_t* pixels, size_t available, int32_t width, int32_t height, int32_t bitCount)
        : m_Pixels(pixels), m_Width(width), m_Height(height), m_ColourStride(((width * bitCount + 31) / 32) * 4),
          m_MaskStride(((width + 31) / 32) * 4)
    {
        const size_t colourBytes = size_t(m_ColourStride) * size_t(height);
        if (colourBytes > available)
            return;
        m_UseImageAlpha = bitCount == 32 && HasImageAlpha();
        m_Complete = m_UseImageAlpha || size_t(m_MaskStride) * size_t(height) <= available - colourBytes;
    }

    // The image holds every row that the alpha is read from.
    bool IsComplete() const { return m_Complete; }

    uint8_t Get(int32_t x, int32_t y) const
    {
        const int32_t row = m_Height - 1 - y;
        if (m_UseImageAlpha)
            return m_Pixels[size_t(row) * size_t(m_ColourStride) + size_t(x) * 4 + 3];
        const uint8_t* mask = m_Pixels + size_t(m_ColourStride) * size_t(m_Height) + size_t(row) * size_t(m_MaskStride);
        return (mask[x / 8] & (0x80 >> (x % 8))) != 0 ? 0 : 255;
    }

private:
    bool HasImageAlpha() const
    {
        for (int32_t row = 0; row < m_Height; ++row) {
            for (int32_t x = 0; x < m_Width; ++x) {
                if (m_Pixels[size_t(row) * size_t(m_ColourStride) + size_t(x) * 4 + 3] != 0)
                    return true;
            }
        }
        return false;
    }

    const uint8_t* m_Pixels;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_ColourStride;
    int32_t m_MaskStride;
    bool m_UseImageAlpha = false;
    bool m_Complete = false;
};

// The first image of a plain cursor or icon file, which is also what a frame of an animated cursor must
// be: a frame holding another animated cursor is refused, so nesting costs no stack depth.
SDL_Surface* DecodeCursorImage(const uint8_t* data, size_t size, SCursorHotSpot& hotSpot)
{
    // The directory: reserved 0, type 2 (cursor) or 1 (icon), the number of images, then 16 bytes per image.
    if (size < 22 || ReadU16(data) != 0 || (ReadU16(data + 2) != 1 && ReadU16(data + 2) != 2) || ReadU16(data + 4) == 0)
        return nullptr;
    const uint8_t* entry = data + 6;
    const size_t imageSize = ReadU32(entry + 8);
    const size_t imageOffset = ReadU32(entry + 12);
    if (imageOffset > size || imageSize > size - imageOffset || imageSize < 40)
        return nullptr;
    const uint8_t* image = data + imageOffset;
    const uint32_t headerSize = ReadU32(image);
    const int32_t width = int32_t(ReadU32(image + 4));
    // The stored height covers the colour rows and the mask rows.
    const int32_t height = int32_t(ReadU32(image + 8)) / 2;
    const uint16_t bitCount = ReadU16(image + 14);
    const uint32_t compression = ReadU32(image + 16);
    uint32_t paletteEntries = ReadU32(image + 32);
    if (headerSize < 40 || headerSize > imageSize || width <= 0 || width > MaxCursorSide || height <= 0 ||
        height > MaxCursorSide || compression != 0)
        return nullptr;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return nullptr;
    if (paletteEntries == 0 && bitCount <= 8)
        paletteEntries = 1u << bitCount;
    if (paletteEntries > 256)
        return nullptr;
    const size_t pixelStart = size_t(headerSize) + size_t(paletteEntries) * 4;
    if (pixelStart > imageSize)
        return nullptr;
    const CCursorAlpha alpha(image + pixelStart, imageSize - pixelStart, width, height, bitCount);
    if (!alpha.IsComplete())
        return nullptr;

    // A bitmap file of the colour rows alone, for SDL's loader.
    std::vector<uint8_t> bitmap(14 + imageSize);
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    WriteU32(&bitmap[2], uint32_t(bitmap.size()));
    WriteU32(&bitmap[10], uint32_t(14 + pixelStart));
    std::memcpy(&bitmap[14], image, imageSize);
    WriteU32(&bitmap[14 + 8], uint32_t(height));
    WriteU32(&bitmap[14 + 32], bitCount <= 8 ? paletteEntries : 0);

    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bitmap.data(), int(bitmap.size())), 1);
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* cursor = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (cursor == nullptr || cursor->w != width || cursor->h != height) {
        SDL_FreeSurface(cursor);
        return nullptr;
    }
    for (int32_t y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(cursor->pixels) + size_t(y) * size_t(cursor->pitch));
        for (int32_t x = 0; x < width; ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | (uint32_t(alpha.Get(x, y)) << 24);
    }
    // Icons carry planes and bit count where cursors carry the hot spot.
    hotSpot = ReadU16(data + 2) == 2 ? SCursorHotSpot{std::min<int32_t>(ReadU16(entry + 4), width - 1),
                                                      std::min<int32_t>(ReadU16(entry + 6), height - 1)}
                                     : SCursorHotSpot{};
    return cursor;
}
}  // namespace

SDL_Surface* DecodeCursorFile(const uint8_t* data, size_t size, SCursorHotSpot& hotSpot)
{
    if (data == nullptr)
        return nullptr;
    const uint8_t* frame = nullptr;
    size_t frameSize = 0;
    if (FindFirstAnimationFrame(data, size, frame, frameSize))
        return DecodeCursorImage(frame, frameSize, hotSpot);
    return DecodeCursorImage(data, size, hotSpot);
}

bool LoadCursorFile(const char* path, SDL_Cursor*& cursor)
{
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr)
        return false;
    const Sint64 size = SDL_RWsize(file);
    std::vector<uint8_t> bytes(size > 0 && size <= MaxCursorFileSize ? size_t(size) : 0);
    const bool read = !bytes.empty() && SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    SDL_RWclose(file);
    SCursorHotSpot hotSpot;
    SDL_Surface* image = read ? DecodeCursorFile(bytes.data(), bytes.size(), hotSpot) : nullptr;
    if (image == nullptr)
        return false;
    cursor = SDL_CreateColorCursor(image, hotSpot.x, hotSpot.y);
    SDL_FreeSurface(image);
    return true;
}
