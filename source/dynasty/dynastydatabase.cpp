// CDynastyDatabase: the program's database and its folder.
#include "source/dynasty/dynastydatabase.h"

#include "source/directorysettings/contentfolder.h"

CDynastyDatabase& CDynastyDatabase::Instance()
{
    static CDynastyDatabase database;
    return database;
}

CDynastyDatabase::CDynastyDatabase() : CFolderDatabase(FOLDER_COMMON_DYNASTIES)
{
}
