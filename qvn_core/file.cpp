// CFile: the shared state and the defaults of the file interface.
#include "qvn_core/file.h"

#include <algorithm>

CFile::CFile(const CString& path, int32_t mode)
    : m_Mode(mode), m_Wide(mode == FILE_MODE_WIDE_TEXT), m_Binary(mode == FILE_MODE_BINARY), m_Name(path)
{
}

CFile::~CFile() = default;

bool CFile::Seek(int32_t)
{
    return false;
}

void CFile::SeekToEnd()
{
}

bool CFile::Rewind()
{
    return false;
}

bool CFile::Flush()
{
    return false;
}

void* CFile::GetNativeHandle()
{
    return nullptr;
}

uint32_t CFile::GetChecksum(int32_t)
{
    return 0;
}

void CFile::Reserve(int32_t)
{
}

int32_t CFile::GetCapacity()
{
    return 0;
}

void CFile::PushBack()
{
    if (m_Current == '\n')
        --m_Line;
    m_PushedBack = true;
}

namespace {

// What the per-byte rule (subtract 65,535 whenever a sum passes 65,535) leaves of a sum x reached
// without reductions: 0 only for 0, otherwise the value in 1..65,535 congruent to x.
inline uint32_t ReduceSum(uint64_t x)
{
    return x == 0 ? 0 : uint32_t((x - 1) % 65535 + 1);
}

}  // namespace

void CFile::AddToChecksum(uint32_t& a, uint32_t& b, const uint8_t* data, int64_t n)
{
    // The per-byte rule keeps both sums in 0..65,535 and reduces them by subtraction. Each reduced
    // value is the one congruent to its unreduced sum (0 only while that sum is 0), so the sums run
    // unreduced in 64 bits through a block and are reduced once at its end. Blocks of 64 KiB keep the
    // second sum below 2^64 (it grows by less than 2^32 a byte).
    constexpr int64_t Block = 65536;
    uint64_t sumA = a;
    uint64_t sumB = b;
    for (int64_t start = 0; start < n; start += Block) {
        const int64_t end = std::min(n, start + Block);
        for (int64_t i = start; i < end; ++i) {
            sumA += data[i];
            sumB += sumA;
        }
        sumA = ReduceSum(sumA);
        sumB = ReduceSum(sumB);
    }
    a = uint32_t(sumA);
    b = uint32_t(sumB);
}
