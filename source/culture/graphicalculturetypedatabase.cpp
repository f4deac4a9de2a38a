// CGraphicalCultureTypeDatabase: the program's database and its folder.
#include "source/culture/graphicalculturetypedatabase.h"

#include "source/directorysettings/contentfolder.h"

CGraphicalCultureTypeDatabase& CGraphicalCultureTypeDatabase::Instance()
{
    static CGraphicalCultureTypeDatabase database;
    return database;
}

CGraphicalCultureTypeDatabase::CGraphicalCultureTypeDatabase() : CFolderDatabase(FOLDER_COMMON_GRAPHICALCULTURETYPES)
{
}
