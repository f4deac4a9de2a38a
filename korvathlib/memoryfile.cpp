// CMemoryFile: reading and writing bytes held in a growable buffer or a fixed block.
#include "korvathlib/memoryfile.h"

#include <algorithm>
#include <cstring>

#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/ziparchive.h"

CMemoryFile::CMemoryFile(CByteBuffer* buffer, bool write, int32_t mode, bool ownsBuffer) : CFile(CString(), mode)
{
    if (mode == FILE_MODE_WIDE_TEXT && buffer == nullptr)
        THROW_FILE_EXCEPTION("Could not open file Memfile");
    m_Buffer = buffer;
    m_Write = write;
    m_OwnsBuffer = ownsBuffer;
    if (mode == FILE_MODE_WIDE_TEXT) {
        if (write) {
            const uint8_t byteOrderMark[2] = {0xFE, 0xFF};
            buffer->SetLength(0);
            buffer->Append(byteOrderMark, 2);
            m_Position = 2;
        } else {
            const uint8_t* data = buffer->GetData();
            const bool marked = buffer->GetLength() >= 2 &&
                                ((data[0] == 0xFE && data[1] == 0xFF) || (data[0] == 0xFF && data[1] == 0xFE));
            m_Wide = marked;
            m_Position = marked ? 2 : 0;
        }
    }
}

CMemoryFile::CMemoryFile(uint8_t* data, int32_t capacity, bool write, int32_t mode) : CFile(CString(), mode)
{
    m_RawData = data;
    m_RawCapacity = std::max(capacity, 0);
    m_RawLength = write ? 0 : m_RawCapacity;
    m_Write = write;
}

CMemoryFile::~CMemoryFile()
{
    if (m_OwnsBuffer)
        delete m_Buffer;
}

uint8_t CMemoryFile::ReadChar()
{
    if (m_Current == '\n')
        ++m_Line;
    if (m_PushedBack) {
        m_PushedBack = false;
        return m_Current;
    }
    const int32_t size = Size();
    if (m_Wide) {
        // Past the end the current byte stays as it was.
        if (m_Position < size)
            m_Current = GetContent()[m_Position];
    } else {
        m_Current = m_Position < size ? GetContent()[m_Position] : 255;
    }
    ++m_Position;
    return m_Current;
}

bool CMemoryFile::ReadAll(CByteBuffer& out)
{
    out.SetLength(0);
    out.Append(GetContent(), Size());
    m_Position += Size();
    return true;
}

bool CMemoryFile::Reopen(int32_t mode, bool write, const char* flags)
{
    if (mode != FILE_MODE_BINARY && mode != FILE_MODE_TEXT)
        return false;
    m_Binary = mode == FILE_MODE_BINARY;
    m_Mode = mode;
    m_Write = write;
    m_Wide = false;
    m_Overflow = false;
    m_Position = 0;
    if (write) {
        if (flags != nullptr && std::strchr(flags, '+') != nullptr) {
            m_Position = Size();
        } else {
            if (m_Buffer != nullptr)
                m_Buffer->SetLength(0);
            m_RawLength = 0;
        }
    }
    return true;
}

bool CMemoryFile::Read(void* destination, int32_t n)
{
    if (n < 0 || m_Position < 0 || int64_t(m_Position) + n > Size())
        return false;
    if (n > 0)
        std::memcpy(destination, GetContent() + m_Position, size_t(n));
    m_Position += n;
    return true;
}

bool CMemoryFile::IsOpen()
{
    return true;
}

void CMemoryFile::WriteBytes(const void* data, int32_t n)
{
    if (n <= 0)
        return;
    if (m_Buffer == nullptr) {
        // A fixed block is written front to back; what does not fit is dropped and remembered.
        if (int64_t(m_Position) + n > m_RawCapacity) {
            m_Overflow = true;
            return;
        }
        std::memcpy(m_RawData + m_Position, data, size_t(n));
        m_Position += n;
        m_RawLength += n;
        return;
    }
    const int32_t length = m_Buffer->GetLength();
    const int32_t position = std::min(m_Position, length);
    const int32_t overwrite = std::min(n, length - position);
    if (overwrite > 0)
        std::memcpy(m_Buffer->GetData() + position, data, size_t(overwrite));
    if (overwrite < n)
        m_Buffer->Append(static_cast<const uint8_t*>(data) + overwrite, n - overwrite);
    m_Position = position + n;
}

void CMemoryFile::WriteString(const CString& text)
{
    if (!m_Wide) {
        WriteBytes(text.data(), int32_t(text.size()));
        return;
    }
    for (char c : text) {
        const uint8_t wide[2] = {uint8_t(c), 0};
        WriteBytes(wide, 2);
    }
}

void CMemoryFile::WriteInt(int32_t value)
{
    const uint32_t bits = uint32_t(value);
    const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
    WriteBytes(bytes, 4);
}

void CMemoryFile::WriteByte(uint8_t value)
{
    WriteBytes(&value, 1);
}

void CMemoryFile::Write(const void* data, int32_t n)
{
    WriteBytes(data, n);
}

bool CMemoryFile::IsGood()
{
    return !m_Overflow && m_Position <= Size();
}

bool CMemoryFile::Seek(int32_t position)
{
    if (position < 0 || position > Size())
        return false;
    m_Position = position;
    return true;
}

void CMemoryFile::SeekToEnd()
{
    m_Position = Size();
}

bool CMemoryFile::Rewind()
{
    m_Position = 0;
    m_Overflow = false;
    return true;
}

bool CMemoryFile::Flush()
{
    return false;
}

int32_t CMemoryFile::GetLength()
{
    return Size();
}

uint32_t CMemoryFile::GetChecksum(int32_t n)
{
    const int32_t size = Size();
    if (n == -1 || n > size)
        n = size;
    n = std::max(n, 0);
    Rewind();
    uint32_t a = 0;
    uint32_t b = 0;
    AddToChecksum(a, b, GetContent(), n);
    m_Position = n;
    return (a << 16) + b;
}

void CMemoryFile::Reserve(int32_t n)
{
    if (m_Buffer != nullptr)
        m_Buffer->Reserve(n);
}

int32_t CMemoryFile::GetCapacity()
{
    return m_Buffer != nullptr ? m_Buffer->GetCapacity() : 0;
}

bool CMemoryFile::ReadFrom(CFile& source, int32_t n)
{
    if (n < 0)
        n = source.GetLength();
    if (m_Buffer == nullptr) {
        if (int64_t(m_Position) + n > m_RawCapacity)
            return false;
        if (!source.Read(m_RawData + m_Position, n))
            return false;
        m_Position += n;
        m_RawLength += n;
        return true;
    }
    if (int64_t(m_Position) + n > INT32_MAX)
        return false;
    const int32_t end = m_Position + n;
    m_Buffer->Reserve(end);
    if (!source.Read(m_Buffer->GetData() + m_Position, n))
        return false;
    m_Position = end;
    if (m_Buffer->GetLength() < end)
        m_Buffer->SetLength(end);
    return true;
}

bool AddMemoryMember(CZipArchive& archive, CMemoryFile& source, const CString& name, int32_t level)
{
    return archive.AddBufferMember(source.GetContent(), uint32_t(source.GetContentSize()), name, level);
}

bool ExtractToMemory(CZipArchive& archive, CMemoryFile& destination, const CString& name)
{
    // A fixed block takes the bytes through Write and overflows when the member does not fit.
    if (destination.GetBuffer() == nullptr)
        return archive.ExtractToFile(destination, name) &&
               (destination.IsGood() || archive.Fail("\"" + name + "\" does not fit its destination"));
    int32_t position = destination.GetPosition();
    if (!archive.ExtractToBuffer(*destination.GetBuffer(), position, name))
        return false;
    destination.Seek(position);
    return true;
}
