// CScriptedEffectDatabase: the program's database and its folder.
#include "source/script/scriptedeffectdatabase.h"

#include "source/directorysettings/contentfolder.h"

CScriptedEffectDatabase& CScriptedEffectDatabase::Instance()
{
    static CScriptedEffectDatabase database;
    return database;
}

CScriptedEffectDatabase::CScriptedEffectDatabase() : CFolderDatabase(FOLDER_COMMON_SCRIPTED_EFFECTS)
{
}
