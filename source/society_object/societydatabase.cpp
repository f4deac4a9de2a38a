// CSocietyDatabase: the program's database and its folder.
#include "source/society_object/societydatabase.h"

#include "source/directorysettings/contentfolder.h"

CSocietyDatabase& CSocietyDatabase::Instance()
{
    static CSocietyDatabase database;
    return database;
}

CSocietyDatabase::CSocietyDatabase() : CFolderDatabase(FOLDER_COMMON_SOCIETIES)
{
}
