// CRetinueSubunitDatabase: the program's database and its folder.
#include "source/unit/retinuesubunitdatabase.h"

#include "source/directorysettings/contentfolder.h"

CRetinueSubunitDatabase& CRetinueSubunitDatabase::Instance()
{
    static CRetinueSubunitDatabase database;
    return database;
}

CRetinueSubunitDatabase::CRetinueSubunitDatabase() : CFolderDatabase(FOLDER_COMMON_RETINUE_SUBUNITS)
{
}
