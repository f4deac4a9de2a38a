// CJobActionDatabase: the council job actions of common/job_actions.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the councils' own reader.
class CJobActionDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CJobActionDatabase& Instance();

    CJobActionDatabase();
};
