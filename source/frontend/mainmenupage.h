// CMainMenuPage: the main menu, the front end's view 0, shown when the program starts and whenever a
// campaign ends.
#pragma once

#include "source/frontend/frontendview.h"

class CFrontEnd;

// Main thread only.
class CMainMenuPage : public CFrontEndView
{
public:
    explicit CMainMenuPage(CFrontEnd& frontEnd) : m_FrontEnd(frontEnd) {}

    // Every frame while the menu is shown: a start given on the command line brings the lobby up.
    void Update() override;

private:
    CFrontEnd& m_FrontEnd;
};
