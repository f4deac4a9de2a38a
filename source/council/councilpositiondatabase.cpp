// CCouncilPositionDatabase: the program's database and its folders.
#include "source/council/councilpositiondatabase.h"

#include "source/directorysettings/contentfolder.h"

CCouncilPositionDatabase& CCouncilPositionDatabase::Instance()
{
    static CCouncilPositionDatabase database;
    return database;
}

CCouncilPositionDatabase::CCouncilPositionDatabase()
    : m_Voting(FOLDER_COMMON_COUNCIL_VOTING), m_Positions(FOLDER_COMMON_COUNCIL_POSITIONS)
{
}

void CCouncilPositionDatabase::Load()
{
    m_Voting.Load();
    m_Positions.Load();
}
