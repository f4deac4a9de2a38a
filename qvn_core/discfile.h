// CDiscFile: a CFile on a host path through the C runtime's buffered streams, outside the virtual file
// system; the script writer writes files at given host paths with it.
#pragma once

#include <cstdio>

#include "qvn_core/file.h"

class CDiscFile : public CFile
{
public:
    // Always opened for writing: the folders along the path are created first. Text mode writes every
    // line feed as carriage return + line feed; wide mode starts the file with the bytes FF FE and
    // writes every byte as one UTF-16 unit. Throws CFileException "Could not open file: " + path.
    CDiscFile(const CString& path, int32_t mode, const char* modeString = "");
    ~CDiscFile() override;

    uint8_t ReadChar() override;
    bool ReadAll(CByteBuffer& out) override;
    // Writing truncates, or appends when the flags hold a '+'. Reopening for reading in wide mode opens
    // nothing.
    bool Reopen(int32_t mode, bool write, const char* modeString) override;
    // False at the end of the file; a stream error throws.
    bool Read(void* destination, int32_t n) override;
    bool IsOpen() override;
    void WriteString(const CString& text) override;
    void WriteInt(int32_t value) override;
    void WriteByte(uint8_t value) override;
    void Write(const void* data, int32_t n) override;
    bool IsGood() override;
    bool Seek(int32_t position) override;
    void SeekToEnd() override;
    bool Rewind() override;
    bool Flush() override;
    int32_t GetLength() override;
    void* GetNativeHandle() override;
    // From the current position, without rewinding.
    uint32_t GetChecksum(int32_t n) override;

    // Creates every folder along the path; the last component is taken for a file and not created.
    static void CreateHostFolders(const CString& path);

private:
    void Open(int32_t mode, bool write, const char* modeString);
    void WriteBytes(const void* data, size_t n, const char* failure);

    FILE* m_Stream = nullptr;
    CString m_HostPath;
};
