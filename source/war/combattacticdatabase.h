// CCombatTacticDatabase: the combat tactics of common/combat_tactics.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with combat's own reader.
class CCombatTacticDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CCombatTacticDatabase& Instance();

    CCombatTacticDatabase();
};
