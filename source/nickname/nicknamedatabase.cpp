// CNicknameDatabase: the program's database and its folder.
#include "source/nickname/nicknamedatabase.h"

#include "source/directorysettings/contentfolder.h"

CNicknameDatabase& CNicknameDatabase::Instance()
{
    static CNicknameDatabase database;
    return database;
}

CNicknameDatabase::CNicknameDatabase() : CFolderDatabase(FOLDER_COMMON_NICKNAMES)
{
}
