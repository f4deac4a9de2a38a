// CDiscFile: host files through stdio, with the text and wide-text writing rules of the engine's files.
#include "qvn_core/discfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <string>

#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"

CDiscFile::CDiscFile(const CString& path, int32_t mode, const char* modeString) : CFile(path, mode), m_HostPath(path)
{
    Open(mode, true, modeString);
}

CDiscFile::~CDiscFile()
{
    if (m_Stream != nullptr)
        std::fclose(m_Stream);
}

void CDiscFile::CreateHostFolders(const CString& path)
{
    size_t start = 0;
    while (start < path.size()) {
        if (path[start] == '/' || path[start] == '\\') {
            ++start;
            continue;
        }
        size_t separator = path.find('/', start);
        if (separator == CString::npos)
            separator = path.find('\\', start);
        if (separator == CString::npos)
            break;
        ::mkdir(path.substr(0, separator).c_str(), 0777);
        start = separator + 1;
    }
}

void CDiscFile::Open(int32_t mode, bool write, const char* modeString)
{
    const CString flags = modeString != nullptr ? modeString : "";
    m_Write = write;
    m_Binary = mode == FILE_MODE_BINARY;
    m_Wide = mode == FILE_MODE_WIDE_TEXT;
    if (mode == FILE_MODE_WIDE_TEXT && !write)
        return;
    if (write)
        CreateHostFolders(m_HostPath);
    // Text is never translated on reading; on writing this class adds the carriage returns itself.
    const bool append = write && flags.find('+') != CString::npos;
    m_Stream = std::fopen(m_HostPath.c_str(), !write ? "rb" : append ? "ab" : "wb");
    if (m_Stream == nullptr)
        THROW_FILE_EXCEPTION("Could not open file: " + m_HostPath);
    // A wide file appended to already starts with its byte order mark.
    if (mode == FILE_MODE_WIDE_TEXT && GetLength() == 0) {
        const uint8_t byteOrderMark[2] = {0xFF, 0xFE};
        WriteBytes(byteOrderMark, 2, "Error while writing data");
    }
}

uint8_t CDiscFile::ReadChar()
{
    if (m_Current == '\n')
        ++m_Line;
    if (m_PushedBack) {
        m_PushedBack = false;
        return m_Current;
    }
    uint8_t c = 0;
    if (m_Stream == nullptr || std::fread(&c, 1, 1, m_Stream) != 1)
        c = 0xFF;
    m_Current = c;
    return c;
}

bool CDiscFile::ReadAll(CByteBuffer& out)
{
    const int32_t length = GetLength();
    out.Reserve(length);
    out.SetLength(length);
    const size_t read = m_Stream != nullptr && length > 0 ? std::fread(out.GetData(), 1, size_t(length), m_Stream) : 0;
    // Read from the current position: only what was read counts as content.
    out.SetLength(int32_t(read));
    return true;
}

bool CDiscFile::Reopen(int32_t mode, bool write, const char* modeString)
{
    if (m_Stream == nullptr)
        return false;
    const int closed = std::fclose(m_Stream);
    m_Stream = nullptr;
    if (closed != 0)
        return false;
    m_Mode = mode;
    m_Line = 1;
    m_Current = 0;
    m_PushedBack = false;
    try {
        Open(mode, write, modeString);
    } catch (const CFileException&) {
        return false;
    }
    return m_Stream != nullptr;
}

bool CDiscFile::Read(void* destination, int32_t n)
{
    if (n == 0)
        return true;
    if (n < 0 || m_Stream == nullptr)
        return false;
    if (std::fread(destination, size_t(n), 1, m_Stream) == 1)
        return true;
    if (std::ferror(m_Stream))
        THROW_FILE_EXCEPTION("Error reading datafile");
    return false;
}

bool CDiscFile::IsOpen()
{
    return m_Stream != nullptr;
}

void CDiscFile::WriteBytes(const void* data, size_t n, const char* failure)
{
    if (m_Stream == nullptr)
        THROW_FILE_EXCEPTION(failure);
    const char* bytes = static_cast<const char*>(data);
    if (!m_Binary && !m_Wide) {
        std::string converted;
        converted.reserve(n + n / 16);
        for (size_t i = 0; i < n; ++i) {
            if (bytes[i] == '\n')
                converted += '\r';
            converted += bytes[i];
        }
        if (std::fwrite(converted.data(), 1, converted.size(), m_Stream) != converted.size())
            THROW_FILE_EXCEPTION(failure);
        return;
    }
    if (n > 0 && std::fwrite(bytes, 1, n, m_Stream) != n)
        THROW_FILE_EXCEPTION(failure);
}

void CDiscFile::WriteString(const CString& text)
{
    const CString failure = "Error while writing string: " + text;
    if (!m_Wide) {
        WriteBytes(text.data(), text.size(), failure.c_str());
        return;
    }
    std::string units;
    units.reserve(2 * text.size());
    for (char c : text) {
        units += c;
        units += '\0';
    }
    WriteBytes(units.data(), units.size(), failure.c_str());
}

void CDiscFile::WriteInt(int32_t value)
{
    const uint32_t bits = uint32_t(value);
    const uint8_t bytes[4] = {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
    WriteBytes(bytes, 4, "Error while writing long");
}

void CDiscFile::WriteByte(uint8_t value)
{
    WriteBytes(&value, 1, "Error while writing byte");
}

void CDiscFile::Write(const void* data, int32_t n)
{
    if (n < 0)
        THROW_FILE_EXCEPTION("Error while writing data");
    WriteBytes(data, size_t(n), "Error while writing data");
}

bool CDiscFile::IsGood()
{
    return m_Stream != nullptr && !std::feof(m_Stream) && !std::ferror(m_Stream);
}

bool CDiscFile::Seek(int32_t position)
{
    return m_Stream != nullptr && std::fseek(m_Stream, position, SEEK_SET) == 0;
}

void CDiscFile::SeekToEnd()
{
    if (m_Stream != nullptr)
        std::fseek(m_Stream, 0, SEEK_END);
}

bool CDiscFile::Rewind()
{
    return Seek(0);
}

bool CDiscFile::Flush()
{
    return m_Stream != nullptr && std::fflush(m_Stream) == 0;
}

int32_t CDiscFile::GetLength()
{
    if (m_Stream == nullptr)
        return 0;
    // Bytes still in the stream's buffer belong to the file as well.
    if (m_Write)
        std::fflush(m_Stream);
    struct stat status;
    if (::fstat(fileno(m_Stream), &status) != 0)
        return 0;
    return int32_t(std::min<int64_t>(status.st_size, INT32_MAX));
}

void* CDiscFile::GetNativeHandle()
{
    return m_Stream;
}

uint32_t CDiscFile::GetChecksum(int32_t n)
{
    if (n == -1)
        n = GetLength();
    uint32_t a = 0;
    uint32_t b = 0;
    uint8_t block[1024];
    int64_t remaining = n;
    while (m_Stream != nullptr && remaining > 0) {
        const size_t read = std::fread(block, 1, size_t(std::min<int64_t>(remaining, sizeof(block))), m_Stream);
        if (read == 0)
            break;
        AddToChecksum(a, b, block, int64_t(read));
        remaining -= int64_t(read);
    }
    return (a << 16) + b;
}
