// CTable: cutting a ';'-separated table into rows of a key and one column's field.
#include "korvathlib/table.h"

#include <cstring>

#include "korvathlib/base/log/logline.h"

namespace {

// The position of the first ';' in [from, end), or end.
size_t FindTableSeparator(const CString& text, size_t from, size_t end)
{
    if (from >= end)
        return end;
    const void* found = std::memchr(text.data() + from, ';', end - from);
    return found != nullptr ? size_t(static_cast<const char*>(found) - text.data()) : end;
}

// Field `column` of the line whose key ends at the ';' at keyEnd: false when the line ends before the
// field begins. A field whose closing ';' is missing from the line is empty. Fields never run on into
// the next line, so a broken line costs only its own length.
bool FindTableField(const CString& text, size_t keyEnd, size_t lineEnd, int32_t column, CString& field)
{
    size_t current = keyEnd;
    for (int32_t counter = 1; current < lineEnd; ++counter) {
        const size_t next = FindTableSeparator(text, current + 1, lineEnd);
        const bool closed = next < lineEnd;
        if (counter == column) {
            field = closed ? CString(text.substr(current + 1, next - current - 1)) : CString();
            return true;
        }
        if (!closed)
            return false;
        current = next;
    }
    return false;
}

}  // namespace

CTable::CTable(const CString& text, int32_t column)
{
    size_t position = 0;
    while (position < text.size()) {
        size_t lineEnd = text.find('\n', position);
        if (lineEnd == CString::npos)
            lineEnd = text.size();
        const char first = text[position];
        if (position < lineEnd && first != '#' && first != '\r') {
            const size_t keyEnd = FindTableSeparator(text, position, lineEnd);
            const CString key = text.substr(position, keyEnd - position);
            CString field;
            if (keyEnd < lineEnd && FindTableField(text, keyEnd, lineEnd, column, field)) {
                // An empty field of the user's language shows the English text.
                if (field.empty())
                    FindTableField(text, keyEnd, lineEnd, 1, field);
                m_Keys.push_back(key);
                m_Texts.push_back(std::move(field));
            } else {
                LOG_LINE(LOG_TEXT_WARNINGS) << "Failed localization for key: " << key << "\n";
                // A line without any ';' has no key to look up and makes no row.
                if (keyEnd < lineEnd) {
                    m_Keys.push_back(key);
                    m_Texts.emplace_back();
                }
            }
        }
        position = lineEnd + 1;
    }
}

std::array<CString, 2> CTable::GetRow(int32_t row) const
{
    return {GetKey(row), GetText(row)};
}

const CString& CTable::GetKey(int32_t row) const
{
    return row >= 0 && size_t(row) < m_Keys.size() ? m_Keys[size_t(row)] : m_Empty;
}

const CString& CTable::GetText(int32_t row) const
{
    return row >= 0 && size_t(row) < m_Texts.size() ? m_Texts[size_t(row)] : m_Empty;
}
