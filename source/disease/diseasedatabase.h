// CDiseaseDatabase: the diseases of common/disease.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the diseases' own reader.
class CDiseaseDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CDiseaseDatabase& Instance();

    CDiseaseDatabase();
};
