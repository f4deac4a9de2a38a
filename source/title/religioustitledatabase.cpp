// CReligiousTitleDatabase: the program's database and its folder.
#include "source/title/religioustitledatabase.h"

#include "source/directorysettings/contentfolder.h"

CReligiousTitleDatabase& CReligiousTitleDatabase::Instance()
{
    static CReligiousTitleDatabase database;
    return database;
}

CReligiousTitleDatabase::CReligiousTitleDatabase() : CFolderDatabase(FOLDER_COMMON_RELIGIOUS_TITLES)
{
}
