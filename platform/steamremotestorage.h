// CSteamRemoteStorage: the workshop manager and the cloud save storage. No workshop service exists on
// this platform, so it is a local stand-in: the content of an item is a file on disc offered under a
// content handle. No cloud storage exists either: no cloud file can be created, written or unsynchronised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cloudfile.h"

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

    // The cloud file of the path, or null.
    CCloudFile* OpenFile(const std::string& path) const;
    // A new cloud file for the path, or null when it cannot be made (always here).
    CCloudFile* CreateFile(const std::string& path);
    // Deletes the file from the cloud; a record of this storage is dropped and freed.
    void DeleteFile(CCloudFile* file);
    // Stops keeping the file in the cloud; true on success (never here).
    bool StopSynchronising(const std::string& cloudPath);
    // The cloud files with the extension in the cloud folder, in the manager's order. No cloud storage
    // is available on this platform: the list is empty.
    void ListFiles(const std::string& folder, const std::string& extension, std::vector<CCloudFile*>& files) const;

private:
    std::vector<std::string> m_Contents;
    std::vector<std::unique_ptr<CCloudFile>> m_CloudFiles;
};
