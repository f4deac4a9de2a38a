// CMinorTitleDatabase: the minor titles of common/minor_titles.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the titles' own reader.
class CMinorTitleDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CMinorTitleDatabase& Instance();

    CMinorTitleDatabase();
};
