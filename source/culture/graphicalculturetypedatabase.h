// CGraphicalCultureTypeDatabase: the graphical culture types of common/graphicalculturetypes.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the portraits' own reader.
class CGraphicalCultureTypeDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CGraphicalCultureTypeDatabase& Instance();

    CGraphicalCultureTypeDatabase();
};
