// CCouncilPositionDatabase: the council voting rules of common/council_voting and the council positions of
// common/council_positions.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the councils' own reader.
class CCouncilPositionDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The program's database, created empty on first use.
    static CCouncilPositionDatabase& Instance();

    CCouncilPositionDatabase();

    // Reads the council voting rules, then the positions.
    void Load();

    const CEntries& GetVoting() const { return m_Voting; }
    const CEntries& GetPositions() const { return m_Positions; }

private:
    CEntries m_Voting;
    CEntries m_Positions;
};
