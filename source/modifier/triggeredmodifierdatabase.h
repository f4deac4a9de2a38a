// CTriggeredModifierDatabase: the triggered modifiers of common/triggered_modifiers.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the modifiers' own reader.
class CTriggeredModifierDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CTriggeredModifierDatabase& Instance();

    CTriggeredModifierDatabase();
};
