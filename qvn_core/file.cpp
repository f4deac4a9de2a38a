// CFile: the shared state and the defaults of the file interface.
#include "qvn_core/file.h"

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

void CFile::AddToChecksum(uint32_t& a, uint32_t& b, const uint8_t* data, int64_t n)
{
    // Exact per-byte reduction; the sums never leave 0..65,535.
    for (int64_t i = 0; i < n; ++i) {
        a += data[i];
        if (a > 65535)
            a -= 65535;
        b += a;
        if (b > 65535)
            b -= 65535;
    }
}
