// CHintManager: the program's manager and its file.
#include "source/hint/hintmanager.h"

#include "source/directorysettings/contentfolder.h"

CHintManager& CHintManager::Instance()
{
    static CHintManager manager;
    return manager;
}

CHintManager::CHintManager() : m_Hints(FOLDER_COMMON)
{
}

void CHintManager::Load(const CString& hintsFile)
{
    m_Hints.LoadFile(hintsFile);
}
