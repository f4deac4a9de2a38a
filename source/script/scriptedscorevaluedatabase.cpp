// CScriptedScoreValueDatabase: the program's database and its folder.
#include "source/script/scriptedscorevaluedatabase.h"

#include "source/directorysettings/contentfolder.h"

CScriptedScoreValueDatabase& CScriptedScoreValueDatabase::Instance()
{
    static CScriptedScoreValueDatabase database;
    return database;
}

CScriptedScoreValueDatabase::CScriptedScoreValueDatabase() : CFolderDatabase(FOLDER_COMMON_SCRIPTED_SCORE_VALUES)
{
}
