// CSteamRemoteStorage: the workshop manager. No workshop service exists on this platform, so it is a local
// stand-in: the content of an item is a file on disc offered under a content handle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCloudFile;

class CSteamRemoteStorage
{
public:
    // Reads larger than this are refused.
    static constexpr int32_t MaxReadSize = 10 * 1024 * 1024;

    // Offers the file as the downloaded content of an item; the handle reads it.
    int64_t OfferLocalContent(const std::string& path);
    // True while items can be read: some content is offered.
    bool IsCloudAvailable() const { return !m_Contents.empty(); }
    // Up to size bytes (at most MaxReadSize) of the content from the offset into the destination; the
    // number of bytes read, 0 when the handle is unknown, the file cannot be read or the offset is at its end.
    int32_t ReadContent(int64_t handle, void* destination, int32_t size, int32_t offset) const;

    // The cloud files with the extension in the cloud folder, in the manager's order. No cloud storage
    // is available on this platform: the list is empty.
    void ListFiles(const std::string& folder, const std::string& extension, std::vector<CCloudFile*>& files) const;

private:
    std::vector<std::string> m_Contents;
};
