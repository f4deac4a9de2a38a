// CMercenaryTypeDatabase: the program's database and its folder.
#include "source/government/mercenarytypedatabase.h"

#include "source/directorysettings/contentfolder.h"

CMercenaryTypeDatabase& CMercenaryTypeDatabase::Instance()
{
    static CMercenaryTypeDatabase database;
    return database;
}

CMercenaryTypeDatabase::CMercenaryTypeDatabase() : CFolderDatabase(FOLDER_COMMON_MERCENARIES)
{
}
