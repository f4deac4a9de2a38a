// Fuzz support: the temporary folder a fuzz target writes its inputs to, made once per process.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "qvn_core/virtualfilesystem.h"

// A new folder under /tmp named after the target; the process ends when it cannot be made.
inline std::string MakeFuzzFolder(const char* target)
{
    std::string pattern = std::string("/tmp/korvath-") + target + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

// The same, with the virtual file system started and the folder on its search path.
inline std::string MakeMountedFuzzFolder(const char* target)
{
    const std::string folder = MakeFuzzFolder(target);
    if (!CVirtualFileSystem::Init(nullptr))
        std::abort();
    CVirtualFileSystem::MountSearchPaths({CString(folder)}, false);
    return folder;
}
