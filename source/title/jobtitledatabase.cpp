// CJobTitleDatabase: the program's database and its folder.
#include "source/title/jobtitledatabase.h"

#include "source/directorysettings/contentfolder.h"

CJobTitleDatabase& CJobTitleDatabase::Instance()
{
    static CJobTitleDatabase database;
    return database;
}

CJobTitleDatabase::CJobTitleDatabase() : CFolderDatabase(FOLDER_COMMON_JOB_TITLES)
{
}
