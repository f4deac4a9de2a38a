// CCultureDatabase: the culture groups and cultures of common/cultures.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the cultures' own reader.
class CCultureDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CCultureDatabase& Instance();

    CCultureDatabase();
};
