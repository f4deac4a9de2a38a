// CHeirTextDatabase: the program's database and its folder.
#include "source/character_death/heirtextdatabase.h"

#include "source/directorysettings/contentfolder.h"

CHeirTextDatabase& CHeirTextDatabase::Instance()
{
    static CHeirTextDatabase database;
    return database;
}

CHeirTextDatabase::CHeirTextDatabase() : CFolderDatabase(FOLDER_COMMON_HEIR_TEXT)
{
}
