// CCasusBelliDatabase: the casus belli types of common/cb_types.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the wars' own reader.
class CCasusBelliDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CCasusBelliDatabase& Instance();

    CCasusBelliDatabase();
};
