// CBuildingTypeDatabase: the program's database and its folder.
#include "source/building/buildingtypedatabase.h"

#include "source/directorysettings/contentfolder.h"

CBuildingTypeDatabase& CBuildingTypeDatabase::Instance()
{
    static CBuildingTypeDatabase database;
    return database;
}

CBuildingTypeDatabase::CBuildingTypeDatabase() : CFolderDatabase(FOLDER_COMMON_BUILDINGS)
{
}
