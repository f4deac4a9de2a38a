// Fuzz target of the message-type files: any bytes as the shipped file and, behind a checksum that
// matches and one that does not, as the user's file, loaded through the file system without a crash; the
// settings read are saved and loaded again.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "korvathlib/version.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/messagehandler/messagehandler.h"

namespace {

// The content folder (holding the shipped file) and the user folder, made once.
const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvath-messagetypesfuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        for (const char* sub : {"/content/interface", "/user/interface"})
            std::filesystem::create_directories(std::string(pattern) + sub);
        return std::string(pattern);
    }();
    return folder;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(Folder() + path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteFile("/content/interface/messagetypes.txt", bytes);
    if (!CVirtualFileSystem::Init(nullptr))
        std::abort();
    CVirtualFileSystem::MountSearchPaths({CString(Folder() + "/content")}, false);
    if (!CVirtualFileSystem::SetUserDir((Folder() + "/user").c_str()))
        std::abort();
    const std::string checksum = std::to_string(ChecksumFile(CMessageHandler::ShippedFile));
    for (const std::string& first : {"checksum = " + checksum + "\n", std::string("checksum = 7\n")}) {
        WriteFile("/user/interface/messagetypes_custom.txt", first + bytes);
        {
            CMessageHandler handler;
            handler.LoadMessageTypes();
            handler.GetMessageType("NO_SUCH_TYPE");
            handler.SaveSettings();
        }
        CMessageHandler again;
        again.LoadMessageTypes();
    }
    CVirtualFileSystem::Shutdown();
    return 0;
}
