// CFolderDatabase: a keyed script database bound to one content folder, and CPendingScriptEntry, the
// entry of a database whose records are not read yet beyond their key.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/exception.h"
#include "source/directorysettings/directorysettings.h"

// Every ".txt" file of the folder (as ListDirectoryFiles orders them) read in turn; a key defined again
// redefines its entry in place. A file that cannot be read is logged and skipped.
template <class Entry>
class CFolderDatabase : public CKeyedScriptDatabase<Entry>
{
public:
    explicit CFolderDatabase(int32_t folder) : CKeyedScriptDatabase<Entry>(folder) {}

    // Reads the folder, then lets every entry finish.
    void Load()
    {
        LoadAll();
        this->PostLoadAll();
    }

    void LoadAll() override
    {
        std::vector<CString> files;
        ListDirectoryFiles(files, this->GetContentFolder(), ".txt");
        for (const CString& file : files)
            LoadFile(file);
    }

    // One file of the virtual file system; false, after a log line, when it cannot be read.
    bool LoadFile(const CString& path)
    {
        try {
            this->ReadScriptFile(path);
            return true;
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Could not read " << path << ": " << exception.GetMessage() << std::endl;
            return false;
        }
    }

    int32_t GetCount() const { return int32_t(this->GetEntries().size()); }
};

// An entry known by its key alone: its block is passed over, since the keys of its record come with the
// part of the game that uses it.
class CPendingScriptEntry : public CKeyedScriptEntry, public CPersistent
{
public:
    using CKeyedScriptEntry::CKeyedScriptEntry;

    int32_t ReadMember(CParser& parser, int32_t key) override;
};

// The same for a database keyed by token (the entry's key becomes a token id).
class CPendingTokenEntry : public CTokenKeyedScriptEntry, public CPersistent
{
public:
    using CTokenKeyedScriptEntry::CTokenKeyedScriptEntry;

    int32_t ReadMember(CParser& parser, int32_t key) override;
};
