// CFieldReader: fields cut at ';' and line feeds, and their integer readings.
#include "qvn_core/fieldreader.h"

#include "korvathlib/base/numberscan.h"
#include "qvn_core/file.h"

CFieldReader::CFieldReader(CFile* file) : m_File(file)
{
}

CFieldReader::~CFieldReader() = default;

bool CFieldReader::ReadField(CString& field)
{
    field.clear();
    for (;;) {
        const uint8_t c = m_File->ReadChar();
        if (c == ';' || c == '\n') {
            m_EndedLine = c == '\n';
            return true;
        }
        if (c == 0xFF) {
            m_EndedLine = true;
            field += '\0';
            return false;
        }
        field += char(c);
    }
}

bool CFieldReader::SkipLine()
{
    for (;;) {
        const uint8_t c = m_File->ReadChar();
        if (c == '\n') {
            m_EndedLine = true;
            return true;
        }
        if (c == 0xFF) {
            m_EndedLine = true;
            return false;
        }
    }
}

bool CFieldReader::ReadInt(int32_t& value)
{
    CString field;
    if (!ReadField(field))
        return false;
    value = ScanDecimal(field.c_str());
    return true;
}

bool CFieldReader::ReadShort(int16_t& value)
{
    int32_t wide = 0;
    if (!ReadInt(wide))
        return false;
    value = int16_t(wide);
    return true;
}
