// CTechnologyDatabase: the program's database, its file and its history folder.
#include "source/technology/technologydatabase.h"

#include "source/directorysettings/contentfolder.h"

CTechnologyDatabase& CTechnologyDatabase::Instance()
{
    static CTechnologyDatabase database;
    return database;
}

CTechnologyDatabase::CTechnologyDatabase() : m_Technologies(FOLDER_COMMON), m_History(FOLDER_HISTORY_TECHNOLOGY)
{
}

void CTechnologyDatabase::Load()
{
    m_Technologies.LoadFile(TechnologyFile);
}

void CTechnologyDatabase::LoadHistory()
{
    m_History.Load();
}
