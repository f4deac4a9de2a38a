// CJobTitleDatabase: the council job titles of common/job_titles.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the councils' own reader.
class CJobTitleDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CJobTitleDatabase& Instance();

    CJobTitleDatabase();
};
