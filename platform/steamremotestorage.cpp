// The local stand-in of the workshop manager: item contents read from files on disc; and of the cloud
// save storage, which this platform does not have.
#include "platform/steamremotestorage.h"

#include <algorithm>
#include <fstream>

CCloudFile* CSteamRemoteStorage::OpenFile(const std::string& path) const
{
    for (const std::unique_ptr<CCloudFile>& file : m_CloudFiles) {
        if (file->GetCloudPath() == path)
            return file.get();
    }
    return nullptr;
}

CCloudFile* CSteamRemoteStorage::CreateFile(const std::string&)
{
    return nullptr;
}

void CSteamRemoteStorage::DeleteFile(CCloudFile* file)
{
    std::erase_if(m_CloudFiles, [file](const std::unique_ptr<CCloudFile>& owned) { return owned.get() == file; });
}

bool CSteamRemoteStorage::StopSynchronising(const std::string&)
{
    return false;
}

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
