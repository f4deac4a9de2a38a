// Test support: where the sample world is, and its localisation tables as one text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/support/testdata.h"

// The content folder of the repository.
inline std::string SampleWorldPath()
{
    return (RepositoryFolder() / "content").string();
}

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
