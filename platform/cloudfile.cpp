// CCloudFile: the record of a cloud file; this platform has no cloud storage to read or write it.
#include "platform/cloudfile.h"

CCloudFile::CCloudFile(CSteamRemoteStorage* manager, const std::string& cloudPath, bool persisted)
    : m_Manager(manager), m_CloudPath(cloudPath), m_Persisted(persisted)
{
    const size_t slash = cloudPath.find_last_of('/');
    m_Name = slash == std::string::npos ? cloudPath : cloudPath.substr(slash + 1);
    m_Folder = slash == std::string::npos ? std::string() : cloudPath.substr(0, slash);
}

CCloudFile::CCloudFile(const std::string& name, const std::string& folder, int32_t size, int64_t timeStamp,
                       bool persisted)
    : m_Name(name), m_Folder(folder), m_CloudPath(folder.empty() ? name : folder + "/" + name), m_Size(size),
      m_TimeStamp(timeStamp), m_Persisted(persisted)
{
}

int32_t CCloudFile::Read(void*, int32_t) const
{
    return 0;
}

bool CCloudFile::Write(const void*, int32_t)
{
    return false;
}
