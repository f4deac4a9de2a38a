// Fuzz target of content from the remote storage: any bytes offered as a downloaded workshop item are
// read through the storage, installed as a mod archive or refused with a log line, and removed again.
// The first byte chooses how the item's announced size differs from the content's.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvathlib/dlc/dlcmanager.h"
#include "platform/steamremotestorage.h"
#include "platform/workshopitem.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/fuzz/fuzzfolder.h"

namespace {
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string made = MakeFuzzFolder("storagefuzz");
        std::filesystem::create_directories(made + "/user/mod");
        return made;
    }();
    return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    const std::string user = Folder() + "/user";
    const std::string content = Folder() + "/content";
    std::ofstream(content, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    if (!CVirtualFileSystem::Init(nullptr) || !CVirtualFileSystem::SetUserDir(user.c_str()))
        std::abort();
    CSteamRemoteStorage storage;
    CWorkshopItem item;
    item.m_Owner = &storage;
    item.m_ContentHandle = storage.OfferLocalContent(content);
    item.m_LocalFileName = "mod/item.zip";
    const int32_t announced[] = {int32_t(size - 1), int32_t(size - 1) / 2, int32_t(size - 1) + 100, 0};
    item.m_Size = announced[data[0] % 4];
    CDLCManager manager;
    const CDLCDescriptor* installed = nullptr;
    if (manager.InstallMod(item, &installed) && installed != nullptr) {
        item.m_Name = installed->GetName();
        manager.RemoveMod(item);
    }
    CVirtualFileSystem::Shutdown();
    std::filesystem::remove_all(user + "/mod");
    std::filesystem::create_directories(user + "/mod");
    return 0;
}
