// CSuccessionVotingDatabase: the program's database and its folder.
#include "source/succession_voting/successionvotingdatabase.h"

#include "source/directorysettings/contentfolder.h"

CSuccessionVotingDatabase& CSuccessionVotingDatabase::Instance()
{
    static CSuccessionVotingDatabase database;
    return database;
}

CSuccessionVotingDatabase::CSuccessionVotingDatabase() : CFolderDatabase(FOLDER_COMMON_SUCCESSION_VOTING)
{
}
