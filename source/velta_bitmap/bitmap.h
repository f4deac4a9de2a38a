// CBitmap: the reader of the map's Windows BMP files (provinces, rivers, terrain, topology, trees).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

// Uncompressed files of 1, 8, 16 or 24 bits per pixel, stored bottom-up. The palette is never read:
// 8-bit pixels are palette indices, 24-bit pixels blue, green and red bytes. Every header value is
// checked against the file before a pixel is read, so a damaged file is refused with a reason instead
// of being read past its end or allocating more than it holds.
class CBitmap
{
public:
    // The size of the file header and the smallest information header.
    static constexpr int32_t FileHeaderSize = 14;
    static constexpr int32_t InfoHeaderSize = 40;

    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // The whole file from the virtual file system; throws CFileException when it cannot be opened or
    // read. False, with GetError telling why, when the bytes are no bitmap this reader takes.
    bool Load(const CString& path);
    // The headers only: width, height and depth are set when they are acceptable. Nothing is allocated.
    bool ReadHeader(const uint8_t* data, size_t size);
    // The headers, then the pixel rows.
    bool Read(const uint8_t* data, size_t size);

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetBitDepth() const { return m_BitDepth; }
    int32_t GetBytesPerPixel() const { return m_BytesPerPixel; }
    // Bytes of one row in memory: width x bytes per pixel (width / 8 rounded up at 1 bit), without the
    // file's padding to four bytes.
    int32_t GetPitch() const { return m_Pitch; }
    // Rows in file order: row 0 is the first row the file stores.
    const uint8_t* GetPixels() const { return m_Pixels.data(); }
    bool HasPixels() const { return !m_Pixels.empty(); }
    // The first byte of pixel (x, y); callers keep x and y inside the bitmap.
    const uint8_t* GetPixel(int32_t x, int32_t y) const
    {
        return m_Pixels.data() + size_t(y) * size_t(m_Pitch) + size_t(x) * size_t(m_BytesPerPixel);
    }
    // The value of pixel (x, y): the palette index of an 8-bit bitmap, the first byte of a wider pixel,
    // the bit of a 1-bit one; 0 outside the bitmap.
    uint8_t GetValue(int32_t x, int32_t y) const;
    const CString& GetError() const { return m_Error; }

private:
    bool Fail(const CString& reason);

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_BitDepth = 0;
    int32_t m_BytesPerPixel = 0;
    int32_t m_Pitch = 0;
    // Bytes of one row in the file: padded to a multiple of four.
    int32_t m_FileStride = 0;
    uint32_t m_PixelOffset = 0;
    std::vector<uint8_t> m_Pixels;
    CString m_Error;
};
