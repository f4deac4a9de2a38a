// CSaveGameEntry: one row of a list of saves: the save's header, read when the row is made, with where
// the save lies, locally or in the cloud.
#pragma once

#include <memory>
#include <vector>

#include "source/savegameinterfaces/savegameheader.h"

class CSaveGameEntry : public CSaveGameHeader
{
public:
    // path: below the user directory, or the cloud folder; cloudFile: not owned, null for a local file.
    CSaveGameEntry(const CString& fileName, const CString& path, CCloudFile* cloudFile);

    // Shows the row's state again (its cloud icon).
    virtual void Refresh() {}
};

using CSaveGameEntryList = std::vector<std::unique_ptr<CSaveGameEntry>>;
