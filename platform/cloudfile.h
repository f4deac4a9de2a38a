// CCloudFile: one file of the player's cloud storage as the cloud manager lists it: its name, its cloud
// folder, size, time stamp and whether it is kept in the cloud.
#pragma once

#include <cstdint>
#include <string>

class CCloudFile
{
public:
    CCloudFile(std::string name, std::string folder, int32_t size, int64_t timeStamp, bool persisted);

    const std::string& GetName() const { return m_Name; }
    // The cloud folder the file is listed in.
    const std::string& GetFolder() const { return m_Folder; }
    int32_t GetSize() const { return m_Size; }
    // Seconds since 1970.
    int64_t GetTimeStamp() const { return m_TimeStamp; }
    bool IsPersisted() const { return m_Persisted; }
    void SetPersisted(bool persisted) { m_Persisted = persisted; }

    // Reads the whole file into the buffer, at most capacity bytes; the number of bytes read. No cloud
    // storage is available on this platform, so nothing can be read: 0.
    int32_t Read(void* buffer, int32_t capacity) const;

private:
    std::string m_Name;
    std::string m_Folder;
    int32_t m_Size;
    int64_t m_TimeStamp;
    bool m_Persisted;
};
