// CSaveGameEntry: a row of a list of saves.
#include "source/savegameinterfaces/savegameentry.h"

#include "platform/steamremotestorage.h"

CSaveGameEntry::CSaveGameEntry(const CString& fileName, const CString& path, CCloudFile* cloudFile)
    : m_FileName(fileName), m_Path(path), m_CloudFile(cloudFile),
      m_CloudSynced(cloudFile != nullptr && cloudFile->IsPersisted())
{
}
