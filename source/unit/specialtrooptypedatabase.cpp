// CSpecialTroopTypeDatabase: the program's database and its folder.
#include "source/unit/specialtrooptypedatabase.h"

#include "source/directorysettings/contentfolder.h"

CSpecialTroopTypeDatabase& CSpecialTroopTypeDatabase::Instance()
{
    static CSpecialTroopTypeDatabase database;
    return database;
}

CSpecialTroopTypeDatabase::CSpecialTroopTypeDatabase() : CFolderDatabase(FOLDER_COMMON_SPECIAL_TROOPS)
{
}
