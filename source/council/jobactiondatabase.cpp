// CJobActionDatabase: the program's database and its folder.
#include "source/council/jobactiondatabase.h"

#include "source/directorysettings/contentfolder.h"

CJobActionDatabase& CJobActionDatabase::Instance()
{
    static CJobActionDatabase database;
    return database;
}

CJobActionDatabase::CJobActionDatabase() : CFolderDatabase(FOLDER_COMMON_JOB_ACTIONS)
{
}
