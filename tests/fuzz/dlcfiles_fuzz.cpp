// Fuzz target of expansion and mod descriptors and the expansion metadata file: any bytes read as a
// descriptor write members that read back to the same text, and a scan and mount of files holding the
// bytes ends without a crash.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvathlib/dlc/dlcdescriptor.h"
#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/support/testrecord.h"

namespace {
const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvath-dlcfuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        for (const char* sub : {"/dlc", "/mod", "/dlc_metadata"})
            std::filesystem::create_directories(std::string(pattern) + sub);
        return std::string(pattern);
    }();
    return folder;
}

std::string Members(const CDLCDescriptor& descriptor)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    descriptor.WriteMembers(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    CDLCDescriptor descriptor;
    ReadRecord(bytes, descriptor, false);
    const std::string written = Members(descriptor);
    CDLCDescriptor again;
    ReadRecord(written, again, false);
    if (Members(again) != written)
        std::abort();

    for (const char* path : {"/dlc/a.dlc", "/mod/a.mod", "/dlc_metadata/dlc_info.txt"})
        std::ofstream(Folder() + path, std::ios::binary) << bytes;
    if (!CVirtualFileSystem::Init(nullptr))
        std::abort();
    CVirtualFileSystem::MountSearchPaths({CString(Folder())}, false);
    CDLCManager manager;
    manager.ScanDescriptors();
    manager.EnableMod("mod/a.mod");
    manager.MountEnabled();
    CVirtualFileSystem::Shutdown();
    return 0;
}
