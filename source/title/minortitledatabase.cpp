// CMinorTitleDatabase: the program's database and its folder.
#include "source/title/minortitledatabase.h"

#include "source/directorysettings/contentfolder.h"

CMinorTitleDatabase& CMinorTitleDatabase::Instance()
{
    static CMinorTitleDatabase database;
    return database;
}

CMinorTitleDatabase::CMinorTitleDatabase() : CFolderDatabase(FOLDER_COMMON_MINOR_TITLES)
{
}
