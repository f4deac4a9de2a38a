// CFile: the engine's one file interface; lexers, writers, saves, settings and archives work through it.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CByteBuffer;

enum EFileMode : int32_t
{
    FILE_MODE_BINARY = 0,
    FILE_MODE_TEXT = 1,
    FILE_MODE_WIDE_TEXT = 2,
};

class CFile
{
public:
    CFile(const CString& path, int32_t mode);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Next byte; the line counter grows when the byte delivered before was a line feed.
    virtual uint8_t ReadChar() = 0;
    // The whole content into the buffer.
    virtual bool ReadAll(CByteBuffer& out) = 0;
    // Restarts the file for reading or writing; '+' in the flags appends at the end.
    virtual bool Reopen(int32_t mode, bool write, const char* flags) = 0;
    // Exactly n bytes from the current position.
    virtual bool Read(void* destination, int32_t n) = 0;
    virtual bool IsOpen() = 0;
    virtual void WriteString(const CString& text) = 0;
    // Four bytes, little-endian.
    virtual void WriteInt(int32_t value) = 0;
    virtual void WriteByte(uint8_t value) = 0;
    virtual void Write(const void* data, int32_t n) = 0;
    // False once reading has passed the end (or after an error).
    virtual bool IsGood() = 0;
    virtual bool Seek(int32_t position);
    virtual void SeekToEnd();
    virtual bool Rewind();
    virtual bool Flush();
    virtual int32_t GetLength() = 0;
    virtual void* GetNativeHandle();
    // Running-sum checksum of the first n bytes (-1: the whole file): a = a + byte and b = b + a,
    // each reduced by 65,535 when above it; the result is a x 65,536 + b.
    virtual uint32_t GetChecksum(int32_t n);
    virtual void Reserve(int32_t n);
    virtual int32_t GetCapacity();

    // The next ReadChar delivers the current byte again. A pushed-back line feed is counted again
    // when it is re-read, so the line counter steps back here.
    void PushBack();

    int32_t GetMode() const { return m_Mode; }
    int32_t GetLine() const { return m_Line; }
    void SetLine(int32_t line) { m_Line = line; }
    bool IsWide() const { return m_Wide; }
    bool IsWrite() const { return m_Write; }
    bool IsBinary() const { return m_Binary; }
    uint8_t GetCurrentChar() const { return m_Current; }
    bool IsPushedBack() const { return m_PushedBack; }
    const CString& GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }

    // Folds n bytes into a running-sum checksum state (two sums kept in 0..65,535).
    static void AddToChecksum(uint32_t& a, uint32_t& b, const uint8_t* data, int64_t n);

protected:
    int32_t m_Mode;
    int32_t m_Line = 1;
    bool m_Wide;
    uint8_t m_Current = 0;
    bool m_PushedBack = false;
    bool m_Write = false;
    bool m_Binary;
    CString m_Name;
};
