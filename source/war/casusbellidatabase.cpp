// CCasusBelliDatabase: the program's database and its folder.
#include "source/war/casusbellidatabase.h"

#include "source/directorysettings/contentfolder.h"

CCasusBelliDatabase& CCasusBelliDatabase::Instance()
{
    static CCasusBelliDatabase database;
    return database;
}

CCasusBelliDatabase::CCasusBelliDatabase() : CFolderDatabase(FOLDER_COMMON_CB_TYPES)
{
}
