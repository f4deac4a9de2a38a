// CReligiousTitleDatabase: the religious titles of common/religious_titles.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the religions' own reader.
class CReligiousTitleDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CReligiousTitleDatabase& Instance();

    CReligiousTitleDatabase();
};
