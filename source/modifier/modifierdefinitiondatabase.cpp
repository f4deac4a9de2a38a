// CModifierDefinitionDatabase: the program's database and its folder.
#include "source/modifier/modifierdefinitiondatabase.h"

#include "source/directorysettings/contentfolder.h"

CModifierDefinitionDatabase& CModifierDefinitionDatabase::Instance()
{
    static CModifierDefinitionDatabase database;
    return database;
}

CModifierDefinitionDatabase::CModifierDefinitionDatabase() : CFolderDatabase(FOLDER_COMMON_MODIFIER_DEFINITIONS)
{
}
