// CStringListTable: the files a folder-bound database was built from, grouped by folder.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

class CStringListTable
{
public:
    struct SEntry
    {
        // Up to and including the last separator; empty for a path without one.
        CString folder;
        // In loading order.
        std::vector<CString> files;
        int32_t value = 0;
    };

    virtual ~CStringListTable();
    // Reads one file of the database's folder.
    virtual void LoadFile(const CString& path, bool flag) = 0;

    // Records one loaded file under its folder, a new folder at the end.
    void AddFilePath(const CString& path);
    const std::vector<SEntry>& GetEntries() const { return m_Entries; }

private:
    std::vector<SEntry> m_Entries;
};
