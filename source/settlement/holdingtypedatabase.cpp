// CHoldingTypeDatabase: the program's database and its folder.
#include "source/settlement/holdingtypedatabase.h"

#include "source/directorysettings/contentfolder.h"

CHoldingTypeDatabase& CHoldingTypeDatabase::Instance()
{
    static CHoldingTypeDatabase database;
    return database;
}

CHoldingTypeDatabase::CHoldingTypeDatabase() : CFolderDatabase(FOLDER_COMMON_HOLDING_TYPES)
{
}
