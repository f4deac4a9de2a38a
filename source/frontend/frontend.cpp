// CFrontEnd: the menu screens and the hand-over to the in-game view.
#include "source/frontend/frontend.h"

#include "source/gamesetup/gamesetup.h"
#include "source/vl_application/gameapplication.h"

CFrontEnd::CFrontEnd(CGameApplication& application)
    : CGameIdler(&application), m_GameApplication(application), m_GameSetup(std::make_unique<CGameSetup>(*this))
{
}

CFrontEnd::~CFrontEnd() = default;
