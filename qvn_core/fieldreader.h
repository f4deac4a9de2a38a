// CFieldReader: reads semicolon-separated text files (such as the map's adjacency list) field by field.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"

class CFile;

class CFieldReader
{
public:
    // Takes ownership of the file.
    explicit CFieldReader(CFile* file);
    virtual ~CFieldReader();

    // The characters up to the next ';' or line feed (true). At the end of the file (the byte 0xFF) the
    // field so far gets one NUL appended and the result is false. A carriage return stays in the field.
    bool ReadField(CString& field);
    // A field read as the C library's atoi reads it; false at the end of the file, the value unchanged.
    bool ReadInt(int32_t& value);
    // The same, cut to 16 bits.
    bool ReadShort(int16_t& value);
    // Whether the field read last ended at a line feed (or at the end of the file) rather than at a ';'.
    bool EndedLine() const { return m_EndedLine; }
    // Passes over the rest of the current line; false at the end of the file.
    bool SkipLine();

private:
    std::unique_ptr<CFile> m_File;
    bool m_EndedLine = false;
};
