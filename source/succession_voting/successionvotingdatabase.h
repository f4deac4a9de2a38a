// CSuccessionVotingDatabase: the succession voting rules of common/succession_voting.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the successions' own reader.
class CSuccessionVotingDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CSuccessionVotingDatabase& Instance();

    CSuccessionVotingDatabase();
};
