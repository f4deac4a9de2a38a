// CLanguageIdler: the first start's language screen: every language whose localisation says it is
// supported, with its name and flag; a click stores the choice in the settings and ends the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/graphics/idler.h"
#include "korvathlib/qvninput/eventpump.h"

class CClock;
class CGameApplication;
class CGraphics;
class CGuiLayer;
class CGuiObject;
class CGuiTypeRegistry;
class CWindow;

// A state of the application while the application's language-screen flag is set. Main thread only.
class CLanguageIdler : public CIdler
{
public:
    // Builds the window and sets the application's language-screen flag (cleared again at once when there
    // is no list to choose from).
    CLanguageIdler(CGraphics& graphics, CGuiTypeRegistry& registry, CGameApplication& application);
    ~CLanguageIdler() override;

    // The window LanguageSelection with one LanguageEntry per language whose "<NAME>_SUPPORTED" key has a
    // text, in language order. Without a language_list the screen ends with the settings unchanged;
    // without a supported language, language 1 is chosen. Also what a reload of the .gui files runs.
    void Build();
    // Stores the clicked element's language in the settings with has_set_language, saves them (a failed
    // save keeps the choice for this run) and ends the screen.
    void ChooseLanguage(const CGuiObject& clicked);

    // Resource groups, the title song when the music has run out (and the master volume is above 0),
    // the normal cursor.
    void Activate() override;
    // The window goes.
    void Deactivate() override;
    void SetInputDevices(CMouse* mouse, CKeyboard* keyboard) override;
    void HandleInput(const CInputEvent& event) override;
    // While the screen runs: the frame's input to the interface, then a frame drawn.
    void Update(bool sleepAllowed) override;

    CWindow* GetWindow() const { return m_Window; }
    CGuiLayer& GetLayer() const { return *m_Layer; }

private:
    void Render();

    CGraphics& m_Graphics;
    CGuiTypeRegistry& m_Registry;
    CGameApplication& m_Application;
    std::unique_ptr<CGuiLayer> m_Layer;
    std::unique_ptr<CClock> m_Timer;
    CWindow* m_Window = nullptr;
    CMouse* m_Mouse = nullptr;
    CKeyboard* m_Keyboard = nullptr;
    std::vector<CInputEvent> m_Events;
    bool m_SoundOn = false;
};
