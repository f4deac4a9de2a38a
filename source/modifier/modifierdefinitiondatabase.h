// CModifierDefinitionDatabase: the modifier definitions of common/modifier_definitions.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the modifiers' own reader.
class CModifierDefinitionDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CModifierDefinitionDatabase& Instance();

    CModifierDefinitionDatabase();
};
