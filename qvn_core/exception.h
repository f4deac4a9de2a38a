// CException and CFileException: the engine's own exceptions, carrying where they were raised and why.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CException
{
public:
    CException(int32_t line, const CString& file, const CString& message);
    virtual ~CException();
    // "Exception in: <file>, line: <line>. Description: <message>"
    virtual CString GetDescription() const;

    int32_t GetLine() const { return m_Line; }
    const CString& GetFile() const { return m_File; }
    const CString& GetMessage() const { return m_Message; }

private:
    int32_t m_Line;
    CString m_File;
    CString m_Message;
};

// Raised by the file classes when a file cannot be opened, read or written.
class CFileException : public CException
{
public:
    using CException::CException;
};

#define THROW_FILE_EXCEPTION(message) throw CFileException(__LINE__, __FILE__, (message))
