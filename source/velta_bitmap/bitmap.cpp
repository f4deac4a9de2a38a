// CBitmap: BMP headers checked against the file, then the pixel rows without their padding.
#include "source/velta_bitmap/bitmap.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"

namespace {

uint32_t Read16(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8;
}

uint32_t Read32(const uint8_t* at)
{
    return Read16(at) | Read16(at + 2) << 16;
}

// Compression values: none, and the run-length and bit-field forms this reader refuses.
constexpr uint32_t CompressionNone = 0;

}  // namespace

bool CBitmap::Fail(const CString& reason)
{
    m_Error = reason;
    m_Width = 0;
    m_Height = 0;
    m_Pitch = 0;
    m_Pixels.clear();
    return false;
}

bool CBitmap::Load(const CString& path)
{
    CByteBuffer bytes;
    CVirtualFileSystem::ReadWholeFile(path, bytes);
    return Read(bytes.GetData(), size_t(bytes.GetLength()));
}

bool CBitmap::ReadHeader(const uint8_t* data, size_t size)
{
    m_Error.clear();
    m_Pixels.clear();
    m_Width = 0;
    m_Height = 0;
    m_Pitch = 0;
    if (size < size_t(FileHeaderSize + InfoHeaderSize) || data[0] != 'B' || data[1] != 'M')
        return Fail("not a bitmap file");
    const uint32_t pixelOffset = Read32(data + 10);
    const uint32_t infoSize = Read32(data + 14);
    const int32_t width = int32_t(Read32(data + 18));
    const int32_t height = int32_t(Read32(data + 22));
    const uint32_t bitCount = Read16(data + 28);
    const uint32_t compression = Read32(data + 30);
    const uint32_t coloursUsed = Read32(data + 46);

    if (infoSize < uint32_t(InfoHeaderSize) || infoSize > size - FileHeaderSize)
        return Fail("information header size " + ToString(uint64_t(infoSize)) + " does not fit the file");
    if (bitCount != 1 && bitCount != 8 && bitCount != 16 && bitCount != 24) {
        LOG_LINE(LOG_KORVATH_ERROR) << "We do not support bitdepth at " << bitCount << std::endl;
        return Fail("unsupported bit depth " + ToString(uint64_t(bitCount)));
    }
    if (compression != CompressionNone)
        return Fail("compressed pixel data (compression " + ToString(uint64_t(compression)) + ")");
    // A negative height marks rows stored top-down, which the map's coordinates do not allow for.
    if (width <= 0 || height <= 0)
        return Fail("size " + ToString(width) + " x " + ToString(height));

    const uint64_t headersEnd = uint64_t(FileHeaderSize) + infoSize;
    if (bitCount <= 8) {
        const uint32_t maxColours = 1u << bitCount;
        if (coloursUsed > maxColours)
            return Fail("palette of " + ToString(uint64_t(coloursUsed)) + " colours at " +
                        ToString(uint64_t(bitCount)) + " bits per pixel");
        const uint64_t paletteEnd = headersEnd + uint64_t(coloursUsed != 0 ? coloursUsed : maxColours) * 4;
        if (paletteEnd > pixelOffset)
            return Fail("the palette runs into the pixel data");
    }
    if (pixelOffset < headersEnd || pixelOffset > size)
        return Fail("pixel data offset " + ToString(uint64_t(pixelOffset)) + " outside the file");

    const int32_t bytesPerPixel = bitCount == 24 ? 3 : bitCount == 16 ? 2 : 1;
    const uint64_t rowBits = uint64_t(width) * bitCount;
    const uint64_t rowBytes = (rowBits + 7) / 8;
    const uint64_t stride = (rowBytes + 3) / 4 * 4;
    // The last row may lack its padding; every row's pixels must be in the file. The rows are counted
    // against the file before they are multiplied, so no size wraps around.
    if (rowBytes > uint64_t(INT32_MAX) || stride > size || uint64_t(height - 1) > size / stride)
        return Fail("pixel rows of " + ToString(width) + " x " + ToString(height) + " run beyond the end of the file");
    const uint64_t needed = uint64_t(pixelOffset) + stride * uint64_t(height - 1) + rowBytes;
    if (needed > size)
        return Fail("pixel rows run " + ToString(uint64_t(needed - size)) + " bytes beyond the end of the file");

    m_Width = width;
    m_Height = height;
    m_BitDepth = int32_t(bitCount);
    m_BytesPerPixel = bytesPerPixel;
    m_Pitch = int32_t(rowBytes);
    m_FileStride = int32_t(stride);
    m_PixelOffset = pixelOffset;
    return true;
}

bool CBitmap::Read(const uint8_t* data, size_t size)
{
    if (!ReadHeader(data, size))
        return false;
    try {
        m_Pixels.resize(size_t(m_Pitch) * size_t(m_Height));
    } catch (const std::bad_alloc&) {
        return Fail("no memory for the pixels");
    }
    for (int32_t row = 0; row < m_Height; ++row)
        std::memcpy(m_Pixels.data() + size_t(row) * size_t(m_Pitch),
                    data + m_PixelOffset + size_t(row) * size_t(m_FileStride), size_t(m_Pitch));
    return true;
}

uint8_t CBitmap::GetValue(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || m_Pixels.empty())
        return 0;
    const uint8_t* row = m_Pixels.data() + size_t(y) * size_t(m_Pitch);
    if (m_BitDepth == 1)
        return uint8_t((row[x / 8] >> (7 - x % 8)) & 1);
    return row[size_t(x) * size_t(m_BytesPerPixel)];
}
