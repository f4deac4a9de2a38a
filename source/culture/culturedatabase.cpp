// CCultureDatabase: the program's database and its folder.
#include "source/culture/culturedatabase.h"

#include "source/directorysettings/contentfolder.h"

CCultureDatabase& CCultureDatabase::Instance()
{
    static CCultureDatabase database;
    return database;
}

CCultureDatabase::CCultureDatabase() : CFolderDatabase(FOLDER_COMMON_CULTURES)
{
}
