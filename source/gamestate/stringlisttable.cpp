// CStringListTable: a path split at its last '/' or '\' and filed under its folder.
#include "source/gamestate/stringlisttable.h"

CStringListTable::~CStringListTable() = default;

void CStringListTable::AddFilePath(const CString& path)
{
    const size_t separator = path.find_last_of("/\\");
    const CString folder = separator == CString::npos ? CString() : CString(path.substr(0, separator + 1));
    const CString file = separator == CString::npos ? path : CString(path.substr(separator + 1));
    bool found = false;
    for (SEntry& entry : m_Entries) {
        if (entry.folder == folder) {
            entry.files.push_back(file);
            found = true;
        }
    }
    if (!found)
        m_Entries.push_back({folder, {file}, 0});
}
