// CDecisionDatabase: the program's database, its folder and its settings file.
#include "source/decision/decisiondatabase.h"

#include "source/directorysettings/contentfolder.h"

CDecisionDatabase& CDecisionDatabase::Instance()
{
    static CDecisionDatabase database;
    return database;
}

CDecisionDatabase::CDecisionDatabase() : m_Decisions(FOLDER_DECISIONS), m_Settings(FOLDER_INTERFACE)
{
}

void CDecisionDatabase::Load()
{
    m_Decisions.Load();
    m_Settings.LoadFile(SettingsFile);
}
