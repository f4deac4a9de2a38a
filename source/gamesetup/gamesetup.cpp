// CGameSetup: the setup lobby.
#include "source/gamesetup/gamesetup.h"

CGameSetup::CGameSetup(CFrontEnd& frontEnd) : m_FrontEnd(frontEnd)
{
}

CGameSetup::~CGameSetup() = default;

void CGameSetup::EnterForCommandLineStart()
{
}
