// CGovernmentFlavorDatabase: the program's database and its folder.
#include "source/government/governmentflavordatabase.h"

#include "source/directorysettings/contentfolder.h"

CGovernmentFlavorDatabase& CGovernmentFlavorDatabase::Instance()
{
    static CGovernmentFlavorDatabase database;
    return database;
}

CGovernmentFlavorDatabase::CGovernmentFlavorDatabase() : CFolderDatabase(FOLDER_COMMON_GOVERNMENT_FLAVOR)
{
}
