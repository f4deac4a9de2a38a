// CCloudFile: one file of the player's cloud storage as the cloud manager lists it: its name, its cloud
// folder and path, size, time stamp and whether it is kept in the cloud.
#pragma once

#include <cstdint>
#include <string>

class CSteamRemoteStorage;

class CCloudFile
{
public:
    // A file of the storage at the cloud path (its folder, '/', its name).
    CCloudFile(CSteamRemoteStorage* manager, const std::string& cloudPath, bool persisted);
    // A listed file: its name in the folder, with its size and time stamp.
    CCloudFile(const std::string& name, const std::string& folder, int32_t size, int64_t timeStamp, bool persisted);

    // The name without its folders.
    const std::string& GetName() const { return m_Name; }
    const std::string& GetFileName() const { return m_Name; }
    // The cloud folder the file is listed in.
    const std::string& GetFolder() const { return m_Folder; }
    const std::string& GetCloudPath() const { return m_CloudPath; }
    int32_t GetSize() const { return m_Size; }
    // Seconds since 1970.
    int64_t GetTimeStamp() const { return m_TimeStamp; }
    // The file is kept in the cloud, not only on this machine.
    bool IsPersisted() const { return m_Persisted; }
    void SetPersisted(bool persisted) { m_Persisted = persisted; }
    CSteamRemoteStorage* GetManager() const { return m_Manager; }

    // Reads the whole file into the buffer, at most capacity bytes; the number of bytes read. No cloud
    // storage is available on this platform, so nothing can be read: 0.
    int32_t Read(void* buffer, int32_t capacity) const;
    // Replaces the content; false when the storage could not take it (always here).
    bool Write(const void* data, int32_t size);

private:
    CSteamRemoteStorage* m_Manager = nullptr;
    std::string m_Name;
    std::string m_Folder;
    std::string m_CloudPath;
    int32_t m_Size = 0;
    int64_t m_TimeStamp = 0;
    bool m_Persisted;
};
