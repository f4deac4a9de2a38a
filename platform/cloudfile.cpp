// CCloudFile: the record of a cloud save; this platform has no cloud storage to read it from.
#include "platform/cloudfile.h"

CCloudFile::CCloudFile(CSteamRemoteStorage* storage, const std::string& path, int32_t size, int64_t timeStamp,
                       bool persisted)
    : m_Storage(storage), m_Path(path), m_Size(size < 0 ? 0 : size), m_TimeStamp(timeStamp), m_Persisted(persisted)
{
}

std::string CCloudFile::GetFileName() const
{
    const size_t slash = m_Path.rfind('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

int32_t CCloudFile::Read(void*, int32_t) const
{
    return 0;
}
