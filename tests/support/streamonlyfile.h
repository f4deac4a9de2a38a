// Test support: a read-only CFile over a string that is not a memory file, so that readers take their
// byte-by-byte or item-by-item path; it doubles as an independent model of the byte and line rules of a file.
#pragma once

#include <cstring>
#include <string>

#include "qvn_core/file.h"

class CStreamOnlyFile : public CFile
{
public:
    CStreamOnlyFile(std::string data, const CString& name) : CFile(name, FILE_MODE_TEXT), m_Data(std::move(data)) {}

    uint8_t ReadChar() override
    {
        if (m_Current == '\n')
            ++m_Line;
        if (m_PushedBack) {
            m_PushedBack = false;
            return m_Current;
        }
        m_Current = m_Position < int32_t(m_Data.size()) ? uint8_t(m_Data[size_t(m_Position)]) : 255;
        ++m_Position;
        return m_Current;
    }
    bool ReadAll(CByteBuffer&) override { return false; }
    bool Reopen(int32_t, bool, const char*) override { return false; }
    // As a memory file reads: all n bytes, or none and the position stays.
    bool Read(void* destination, int32_t n) override
    {
        if (n < 0 || int64_t(m_Position) + n > int64_t(m_Data.size()))
            return false;
        std::memcpy(destination, m_Data.data() + m_Position, size_t(n));
        m_Position += n;
        return true;
    }
    bool IsOpen() override { return true; }
    void WriteString(const CString&) override {}
    void WriteInt(int32_t) override {}
    void WriteByte(uint8_t) override {}
    void Write(const void*, int32_t) override {}
    bool IsGood() override { return m_Position <= int32_t(m_Data.size()); }
    int32_t GetLength() override { return int32_t(m_Data.size()); }

private:
    std::string m_Data;
    int32_t m_Position = 0;
};
