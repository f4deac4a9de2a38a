// CReligionDatabase: the program's database and its folders.
#include "source/religion/religiondatabase.h"

#include "source/directorysettings/contentfolder.h"

CReligionDatabase& CReligionDatabase::Instance()
{
    static CReligionDatabase database;
    return database;
}

CReligionDatabase::CReligionDatabase()
    : m_ReligionGroups(FOLDER_COMMON_RELIGIONS), m_Features(FOLDER_COMMON_RELIGION_FEATURES)
{
}

void CReligionDatabase::Load()
{
    m_ReligionGroups.Load();
    m_Features.Load();
}
