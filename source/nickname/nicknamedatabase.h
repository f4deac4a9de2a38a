// CNicknameDatabase: the nicknames of common/nicknames.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the nicknames' own reader.
class CNicknameDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CNicknameDatabase& Instance();

    CNicknameDatabase();
};
