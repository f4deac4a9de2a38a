// CDynastyDatabase: the dynasties of common/dynasties.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the dynasties' own reader.
class CDynastyDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CDynastyDatabase& Instance();

    CDynastyDatabase();
};
