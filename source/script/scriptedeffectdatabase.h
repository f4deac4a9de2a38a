// CScriptedEffectDatabase: the scripted effects of common/scripted_effects.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the script effects' own reader.
class CScriptedEffectDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CScriptedEffectDatabase& Instance();

    CScriptedEffectDatabase();
};
