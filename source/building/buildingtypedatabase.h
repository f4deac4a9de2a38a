// CBuildingTypeDatabase: the building types of common/buildings.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the buildings' own reader.
class CBuildingTypeDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CBuildingTypeDatabase& Instance();

    CBuildingTypeDatabase();
};
