// CSteamRemoteStorage: the workshop manager and the cloud save storage. No workshop service exists on
// this platform, so it is a local stand-in: the content of an item is a file on disc offered under a
// content handle. No cloud storage exists either: no cloud file can be created, written or unsynchronised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSteamRemoteStorage;

// A file of the cloud save storage.
class CCloudFile
{
public:
    CCloudFile(CSteamRemoteStorage* manager, const std::string& cloudPath, bool persisted);

    // The name without its folders.
    const std::string& GetFileName() const { return m_FileName; }
    const std::string& GetCloudPath() const { return m_CloudPath; }
    int32_t GetSize() const { return m_Size; }
    int64_t GetTimeStamp() const { return m_TimeStamp; }
    // The file is kept in the cloud, not only on this machine.
    bool IsPersisted() const { return m_Persisted; }
    void SetPersisted(bool persisted) { m_Persisted = persisted; }
    CSteamRemoteStorage* GetManager() const { return m_Manager; }
    // Replaces the content; false when the storage could not take it.
    bool Write(const void* data, int32_t size);

private:
    CSteamRemoteStorage* m_Manager;
    std::string m_FileName;
    std::string m_CloudPath;
    int32_t m_Size = 0;
    int64_t m_TimeStamp = 0;
    bool m_Persisted;
};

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

private:
    std::vector<std::string> m_Contents;
    std::vector<std::unique_ptr<CCloudFile>> m_CloudFiles;
};
