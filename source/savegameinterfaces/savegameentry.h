// CSaveGameEntry: one row of a list of saves: the save's file and where it lies, locally or in the cloud.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CCloudFile;

class CSaveGameEntry
{
public:
    // path: below the user directory, or the cloud folder; cloudFile: not owned, null for a local file.
    CSaveGameEntry(const CString& fileName, const CString& path, CCloudFile* cloudFile);
    CSaveGameEntry(const CSaveGameEntry&) = delete;
    CSaveGameEntry& operator=(const CSaveGameEntry&) = delete;
    virtual ~CSaveGameEntry() = default;

    const CString& GetFileName() const { return m_FileName; }
    const CString& GetPath() const { return m_Path; }
    CCloudFile* GetCloudFile() const { return m_CloudFile; }
    // The cloud file is kept in the cloud.
    bool IsCloudSynced() const { return m_CloudSynced; }
    void SetCloudSynced(bool synced) { m_CloudSynced = synced; }
    // Shows the row's state again (its cloud icon).
    virtual void Refresh() {}

private:
    CString m_FileName;
    CString m_Path;
    CCloudFile* m_CloudFile;
    bool m_CloudSynced;
};

using CSaveGameEntryList = std::vector<std::unique_ptr<CSaveGameEntry>>;
