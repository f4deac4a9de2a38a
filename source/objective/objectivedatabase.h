// CObjectiveDatabase: the ambitions, plots, factions and focuses of common/objectives.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the objectives' own reader.
class CObjectiveDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CObjectiveDatabase& Instance();

    CObjectiveDatabase();
};
