// CEventManager: the program's database and its folders.
#include "source/event/eventmanager.h"

#include "source/directorysettings/contentfolder.h"

CEventManager& CEventManager::Instance()
{
    static CEventManager database;
    return database;
}

CEventManager::CEventManager() : m_Events(FOLDER_EVENTS), m_OnActions(FOLDER_COMMON_ON_ACTIONS)
{
}

void CEventManager::Load()
{
    m_Events.Load();
    m_OnActions.Load();
}
