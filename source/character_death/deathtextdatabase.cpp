// CDeathTextDatabase: the program's database and its folder.
#include "source/character_death/deathtextdatabase.h"

#include "source/directorysettings/contentfolder.h"

CDeathTextDatabase& CDeathTextDatabase::Instance()
{
    static CDeathTextDatabase database;
    return database;
}

CDeathTextDatabase::CDeathTextDatabase() : CFolderDatabase(FOLDER_COMMON_DEATH_TEXT)
{
}
