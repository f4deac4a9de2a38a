// CScriptedScoreValueDatabase: the scripted score values of common/scripted_score_values.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the script framework's own reader.
class CScriptedScoreValueDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CScriptedScoreValueDatabase& Instance();

    CScriptedScoreValueDatabase();
};
