// CMemoryFile: a CFile over bytes in memory, either a growable CByteBuffer or a fixed block.
#pragma once

#include <cstdint>

#include "qvn_core/bytebuffer.h"
#include "qvn_core/file.h"

class CZipArchive;

class CMemoryFile : public CFile
{
public:
    // Over a growable buffer (required in wide-text mode). A writing file starts at position 0 and
    // overwrites, then appends.
    CMemoryFile(CByteBuffer* buffer, bool write, int32_t mode, bool ownsBuffer);
    // Over a fixed block it never owns: for reading the whole block is the content; writes beyond the
    // capacity are dropped and set the overflow flag.
    CMemoryFile(uint8_t* data, int32_t capacity, bool write, int32_t mode);
    ~CMemoryFile() override;

    uint8_t ReadChar() override;
    bool ReadAll(CByteBuffer& out) override;
    bool Reopen(int32_t mode, bool write, const char* flags) override;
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
    uint32_t GetChecksum(int32_t n) override;
    void Reserve(int32_t n) override;
    int32_t GetCapacity() override;

    // Reads n bytes (negative: the source's whole size) from the source's position into this file.
    bool ReadFrom(CFile& source, int32_t n);

    int32_t GetPosition() const { return m_Position; }
    bool HasOverflowed() const { return m_Overflow; }
    CByteBuffer* GetBuffer() const { return m_Buffer; }

    // Direct view of the content for readers that scan it in place (the text lexer). A reader that
    // consumes bytes this way hands back the state ReadChar would have left with SetReadState.
    const uint8_t* GetContent() const { return m_Buffer != nullptr ? m_Buffer->GetData() : m_RawData; }
    int32_t GetContentSize() const { return m_Buffer != nullptr ? m_Buffer->GetLength() : m_RawLength; }
    void SetReadState(int32_t position, int32_t line, uint8_t current, bool pushedBack)
    {
        m_Position = position;
        m_Line = line;
        m_Current = current;
        m_PushedBack = pushedBack;
    }

private:
    int32_t Size() const { return GetContentSize(); }
    void WriteBytes(const void* data, int32_t n);

    CByteBuffer* m_Buffer = nullptr;
    uint8_t* m_RawData = nullptr;
    int32_t m_RawLength = 0;
    int32_t m_Position = 0;
    int32_t m_RawCapacity = -1;
    bool m_Overflow = false;
    bool m_OwnsBuffer = false;
};

// The zip archive's member copies over memory files. AddMemoryMember deflates the source's whole content
// at the level (0 to 9). ExtractToMemory decodes the member at the destination's position: a growable
// memory file is lengthened and decoded into directly, its position then after the member; a fixed one
// takes the bytes through Write and fails when the member does not fit.
bool AddMemoryMember(CZipArchive& archive, CMemoryFile& source, const CString& name, int32_t level);
bool ExtractToMemory(CZipArchive& archive, CMemoryFile& destination, const CString& name);
