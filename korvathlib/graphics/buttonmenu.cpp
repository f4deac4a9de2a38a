// CButtonMenu: the program's menu and its definitions.
#include "korvathlib/graphics/buttonmenu.h"

CButtonMenu& CButtonMenu::Instance()
{
    static CButtonMenu menu;
    return menu;
}

void CButtonMenu::SetDefinitions(const CString& windowType, const CString& buttonType, CGuiTypeRegistry* registry)
{
    m_WindowType = windowType;
    m_ButtonType = buttonType;
    m_Registry = registry;
    m_DefinitionsSet = true;
}
