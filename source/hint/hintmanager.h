// CHintManager: the hints shown to a new player, from the hints file of the common folder.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each hint is known by its key; its other keys come with the hints' own reader.
class CHintManager
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The program's manager, created empty on first use.
    static CHintManager& Instance();

    CHintManager();

    // The hints of the file; a missing file is logged.
    void Load(const CString& hintsFile);

    const CEntries& GetHints() const { return m_Hints; }

private:
    CEntries m_Hints;
};
