// CSocietyDatabase: the societies of common/societies.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the societies' own reader.
class CSocietyDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CSocietyDatabase& Instance();

    CSocietyDatabase();
};
