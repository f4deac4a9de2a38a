// CDiseaseDatabase: the diseases of common/disease.
#pragma once

#include "source/directorysettings/folderdatabase.h"
#include "source/disease/disease.h"

class CDiseaseDatabase : public CFolderDatabase<CDisease>
{
public:
    // The program's database, created empty on first use.
    static CDiseaseDatabase& Instance();

    CDiseaseDatabase();
};
