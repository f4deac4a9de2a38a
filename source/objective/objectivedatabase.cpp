// CObjectiveDatabase: the program's database and its folder.
#include "source/objective/objectivedatabase.h"

#include "source/directorysettings/contentfolder.h"

CObjectiveDatabase& CObjectiveDatabase::Instance()
{
    static CObjectiveDatabase database;
    return database;
}

CObjectiveDatabase::CObjectiveDatabase() : CFolderDatabase(FOLDER_COMMON_OBJECTIVES)
{
}
