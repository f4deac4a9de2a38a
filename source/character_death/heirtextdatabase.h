// CHeirTextDatabase: the heir texts of common/heir_text.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the character windows' own reader.
class CHeirTextDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CHeirTextDatabase& Instance();

    CHeirTextDatabase();
};
