// CCloudFile: a save kept in the player's cloud storage: its name, its cloud path, its size and time
// stamp, and the storage it belongs to.
#pragma once

#include <cstdint>
#include <string>

class CSteamRemoteStorage;

class CCloudFile
{
public:
    // The storage is not owned and may be null.
    CCloudFile(CSteamRemoteStorage* storage, const std::string& path, int32_t size, int64_t timeStamp, bool persisted);

    // The text after the path's last '/'.
    std::string GetFileName() const;
    const std::string& GetPath() const { return m_Path; }
    int32_t GetSize() const { return m_Size; }
    int64_t GetTimeStamp() const { return m_TimeStamp; }
    // The file is kept in the cloud, not only on this machine.
    bool IsPersisted() const { return m_Persisted; }
    CSteamRemoteStorage* GetStorage() const { return m_Storage; }

    // Up to capacity bytes of the file into the buffer; the number read. No cloud storage exists on this
    // platform, so nothing is ever read.
    int32_t Read(void* buffer, int32_t capacity) const;

private:
    CSteamRemoteStorage* m_Storage;
    std::string m_Path;
    int32_t m_Size;
    int64_t m_TimeStamp;
    bool m_Persisted;
};
