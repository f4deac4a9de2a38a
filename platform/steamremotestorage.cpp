// The local stand-in of the workshop manager: item contents read from files on disc.
#include "platform/steamremotestorage.h"

#include <fstream>

int64_t CSteamRemoteStorage::OfferLocalContent(const std::string& path)
{
    m_Contents.push_back(path);
    return int64_t(m_Contents.size()) - 1;
}

int32_t CSteamRemoteStorage::ReadContent(int64_t handle, void* destination, int32_t size, int32_t offset) const
{
    if (handle < 0 || handle >= int64_t(m_Contents.size()) || destination == nullptr || size <= 0 ||
        size > MaxReadSize || offset < 0)
        return 0;
    std::ifstream file(m_Contents[size_t(handle)], std::ios::binary);
    if (!file.seekg(offset))
        return 0;
    file.read(static_cast<char*>(destination), size);
    return int32_t(file.gcount());
}

void CSteamRemoteStorage::ListFiles(const std::string&, const std::string&, std::vector<CCloudFile*>& files) const
{
    files.clear();
}
