// CCasusBelliDatabase: the casus belli types of common/cb_types.
#pragma once

#include "source/directorysettings/folderdatabase.h"
#include "source/war/casusbellitype.h"

// Each entry is known by its key and carries the flags the war links read.
class CCasusBelliDatabase : public CFolderDatabase<CCasusBelliType>
{
public:
    // The program's database, created empty on first use.
    static CCasusBelliDatabase& Instance();

    CCasusBelliDatabase();
};
