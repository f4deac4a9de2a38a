// CSpecialTroopTypeDatabase: the special troop types of common/special_troops.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the armies' own reader.
class CSpecialTroopTypeDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CSpecialTroopTypeDatabase& Instance();

    CSpecialTroopTypeDatabase();
};
