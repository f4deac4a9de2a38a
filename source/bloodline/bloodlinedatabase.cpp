// CBloodlineDatabase: the program's database and its folder.
#include "source/bloodline/bloodlinedatabase.h"

#include "source/directorysettings/contentfolder.h"

CBloodlineDatabase& CBloodlineDatabase::Instance()
{
    static CBloodlineDatabase database;
    return database;
}

CBloodlineDatabase::CBloodlineDatabase() : CFolderDatabase(FOLDER_COMMON_BLOODLINES)
{
}
