// CCloudFile: the record of a cloud file; this platform has no cloud storage to read it from.
#include "platform/cloudfile.h"

#include <utility>

CCloudFile::CCloudFile(std::string name, std::string folder, int32_t size, int64_t timeStamp, bool persisted)
    : m_Name(std::move(name)), m_Folder(std::move(folder)), m_Size(size), m_TimeStamp(timeStamp), m_Persisted(persisted)
{
}

int32_t CCloudFile::Read(void*, int32_t) const
{
    return 0;
}
