// CButtonMenu: the shared popup menu of buttons: the definitions it is built from and its fade.
#pragma once

#include "korvathlib/base/cstring.h"

class CGuiTypeRegistry;

// Created on first use. Main thread only.
class CButtonMenu
{
public:
    static CButtonMenu& Instance();

    // The window and button definitions the menu is built from, and the registry that holds them.
    void SetDefinitions(const CString& windowType, const CString& buttonType, CGuiTypeRegistry* registry);
    bool AreDefinitionsSet() const { return m_DefinitionsSet; }
    const CString& GetWindowType() const { return m_WindowType; }
    const CString& GetButtonType() const { return m_ButtonType; }

    // Once a frame: the fade in or out moves on by the frame's seconds.
    void AdvanceFade(float seconds) { m_FadeSeconds += seconds; }
    float GetFadeSeconds() const { return m_FadeSeconds; }

private:
    CString m_WindowType;
    CString m_ButtonType;
    CGuiTypeRegistry* m_Registry = nullptr;
    float m_FadeSeconds = 0.0f;
    bool m_DefinitionsSet = false;
};
