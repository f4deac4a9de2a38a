// CBloodlineDatabase: the bloodline types of common/bloodlines.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the bloodlines' own reader.
class CBloodlineDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CBloodlineDatabase& Instance();

    CBloodlineDatabase();
};
