// CTable: a ';'-separated table cut into rows, keeping each row's key and the field of one column.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

// A line is one row: its key up to the first ';', then field k between the k-th ';' and the next one.
// Lines whose key begins with '#', carriage return or line feed make no row. A field (or a key) ends
// at a ';' on its own line: a line feed before the closing ';' means the field is missing.
class CTable
{
public:
    // An empty field of the column falls back to column 1 (English); a row without the column gets
    // the empty text and is logged.
    CTable(const CString& text, int32_t column);

    // The key and the text of a row; the empty string in place of either beyond the rows.
    std::array<CString, 2> GetRow(int32_t row) const;
    // The same without copies, for readers of large tables.
    const CString& GetKey(int32_t row) const;
    const CString& GetText(int32_t row) const;
    int32_t GetRowCount() const { return int32_t(m_Keys.size()); }

private:
    std::vector<CString> m_Keys;
    std::vector<CString> m_Texts;
    CString m_Empty;
};
