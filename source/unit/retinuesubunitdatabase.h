// CRetinueSubunitDatabase: the retinue subunit types of common/retinue_subunits.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the armies' own reader.
class CRetinueSubunitDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CRetinueSubunitDatabase& Instance();

    CRetinueSubunitDatabase();
};
