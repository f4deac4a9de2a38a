// CGameSetup: the setup lobby, the front-end screen between the main menu and the running game, where
// the start, the character and the options of a campaign are chosen.
#pragma once

#include "source/frontend/frontendview.h"

class CFrontEnd;

// Exactly one exists while the front end exists. Main thread only.
class CGameSetup : public CFrontEndView
{
public:
    explicit CGameSetup(CFrontEnd& frontEnd);
    ~CGameSetup() override;

    CFrontEnd& GetFrontEnd() const { return m_FrontEnd; }
    // The main menu's update calls it while a start date from the command line is pending.
    void EnterForCommandLineStart();

private:
    CFrontEnd& m_FrontEnd;
};
