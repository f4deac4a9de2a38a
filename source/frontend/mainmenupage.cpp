// CMainMenuPage: the menu's frame.
#include "source/frontend/mainmenupage.h"

#include "source/frontend/frontend.h"

void CMainMenuPage::Update()
{
    m_FrontEnd.PollLobby();
}
