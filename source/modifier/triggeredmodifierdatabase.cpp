// CTriggeredModifierDatabase: the program's database and its folder.
#include "source/modifier/triggeredmodifierdatabase.h"

#include "source/directorysettings/contentfolder.h"

CTriggeredModifierDatabase& CTriggeredModifierDatabase::Instance()
{
    static CTriggeredModifierDatabase database;
    return database;
}

CTriggeredModifierDatabase::CTriggeredModifierDatabase() : CFolderDatabase(FOLDER_COMMON_TRIGGERED_MODIFIERS)
{
}
