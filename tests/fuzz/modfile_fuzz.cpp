// Fuzz target of the mod file of the "-mod " option: any bytes load or fail with a logged error, and
// every folder of the table lists afterwards without a crash.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/directorysettings.h"

namespace {
const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvath-modfilefuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr || !CVirtualFileSystem::Init(nullptr))
            std::abort();
        std::filesystem::create_directories(std::string(pattern) + "/mod/fuzz/common/traits");
        std::filesystem::create_directories(std::string(pattern) + "/common/traits");
        std::ofstream(std::string(pattern) + "/common/traits/base.txt") << "";
        std::ofstream(std::string(pattern) + "/mod/fuzz/common/traits/base.txt") << "";
        CVirtualFileSystem::MountSearchPaths({CString(pattern)}, false);
        return std::string(pattern);
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::ofstream(Folder() + "/mod/fuzz.mod", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CDirectorySettings::Create();
    CDirectorySettings::Instance()->LoadMod("fuzz");
    std::vector<CString> files;
    for (int32_t folder = 0; folder < CONTENT_FOLDER_COUNT; ++folder)
        ListDirectoryFiles(files, folder, ".txt");
    return 0;
}
