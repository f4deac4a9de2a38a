// CCombatTacticDatabase: the program's database and its folder.
#include "source/war/combattacticdatabase.h"

#include "source/directorysettings/contentfolder.h"

CCombatTacticDatabase& CCombatTacticDatabase::Instance()
{
    static CCombatTacticDatabase database;
    return database;
}

CCombatTacticDatabase::CCombatTacticDatabase() : CFolderDatabase(FOLDER_COMMON_COMBAT_TACTICS)
{
}
