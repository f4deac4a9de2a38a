// CHoldingTypeDatabase: the holding types of common/holding_types.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the holdings' own reader.
class CHoldingTypeDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CHoldingTypeDatabase& Instance();

    CHoldingTypeDatabase();
};
