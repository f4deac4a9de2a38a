// CSaveGameEntry: a row of a list of saves.
#include "source/savegameinterfaces/savegameentry.h"

CSaveGameEntry::CSaveGameEntry(const CString& fileName, const CString& path, CCloudFile* cloudFile)
    : CSaveGameHeader(fileName, path, cloudFile, false, true, false)
{
}
