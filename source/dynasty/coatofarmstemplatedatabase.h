// CCoatOfArmsTemplateDatabase: the coat-of-arms templates of interface/coat_of_arms.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the coats of arms' own reader.
class CCoatOfArmsTemplateDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CCoatOfArmsTemplateDatabase& Instance();

    CCoatOfArmsTemplateDatabase();
};
