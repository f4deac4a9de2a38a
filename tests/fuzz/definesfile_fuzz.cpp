// Fuzz target of common/defines.txt, the campaign dates: any bytes are read through the file system as the
// game reads them, without a crash, and the dates read can be shown.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "source/defines/definesfile.h"
#include "tests/fuzz/fuzzfolder.h"

namespace {
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string made = MakeMountedFuzzFolder("definesfilefuzz");
        std::filesystem::create_directories(made + "/common");
        return made;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::ofstream(Folder() + "/common/defines.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    CDefinesFile file;
    if (!file.Load("common/defines.txt"))
        std::abort();
    for (const CDate& date : {file.m_StartDate, file.m_LastStartDate, file.m_EndDate})
        date.ToString();
    return 0;
}
