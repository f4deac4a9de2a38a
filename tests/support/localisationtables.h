// Test support: the localisation tables of the mounted content as one text.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"

// Every table of the mounted localisation folder joined, each ending with a line feed.
inline CString JoinedLocalisationTables()
{
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles("localisation", files, ".csv", 0);
    CString joined;
    for (const CString& file : files) {
        CByteBuffer bytes;
        CVirtualFileSystem::ReadWholeFile("localisation/" + file, bytes);
        joined.append(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength()));
        if (!joined.empty() && joined.back() != '\n')
            joined += '\n';
    }
    return joined;
}
