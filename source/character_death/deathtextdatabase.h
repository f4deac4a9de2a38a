// CDeathTextDatabase: the death texts of common/death_text.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the character windows' own reader.
class CDeathTextDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CDeathTextDatabase& Instance();

    CDeathTextDatabase();
};
