// CGovernmentFlavorDatabase: the government flavours of common/government_flavor.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the governments' own reader.
class CGovernmentFlavorDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CGovernmentFlavorDatabase& Instance();

    CGovernmentFlavorDatabase();
};
