// CMercenaryTypeDatabase: the mercenary types of common/mercenaries.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the mercenaries' own reader.
class CMercenaryTypeDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CMercenaryTypeDatabase& Instance();

    CMercenaryTypeDatabase();
};
