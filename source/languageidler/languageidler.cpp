// CLanguageIdler: the language list, the choice and the screen's frames.
#include "source/languageidler/languageidler.h"

#include "korvathlib/base/clock.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/button.h"
#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/graphics/guilayer.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/graphics/listbox.h"
#include "korvathlib/graphics/textbox.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/localize.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/keyboard.h"
#include "korvathlib/qvninput/mouse.h"
#include "korvathlib/sound/soundsystem.h"
#include "qvn_core/exception.h"
#include "source/gamesettings.h"
#include "source/musicmanager/musicmanager.h"
#include "source/musicmanager/song.h"
#include "source/vl_application/gameapplication.h"

namespace {
// Language numbers run from 0 ("CODE") to 13.
constexpr int32_t LanguageCount = 14;
constexpr int32_t InterfaceGroup = 1;
constexpr int32_t MapGroup = 3;
}  // namespace

CLanguageIdler::CLanguageIdler(CGraphics& graphics, CGuiTypeRegistry& registry, CGameApplication& application)
    : m_Graphics(graphics), m_Registry(registry), m_Application(application), m_Layer(std::make_unique<CGuiLayer>()),
      m_Timer(CPlatformFactory::Instance().CreateClock())
{
    m_Timer->Start();
    m_Graphics.AddLayer(m_Layer.get());
    m_Application.SetLanguageScreenRunning(true);
    Build();
}

CLanguageIdler::~CLanguageIdler()
{
    m_Graphics.RemoveLayer(m_Layer.get());
    m_Events.clear();
}

void CLanguageIdler::Build()
{
    if (m_Window != nullptr) {
        m_Window->ClearDrawingMark();
        m_Window->Release();
        m_Window = nullptr;
    }
    m_Window = m_Registry.CreateWindow("LanguageSelection", m_Layer.get());
    CListBox* list = m_Window != nullptr ? m_Window->FindListBox("language_list") : nullptr;
    if (m_Window != nullptr)
        m_Window->MarkForDrawing();
    if (list == nullptr) {
        m_Application.SetLanguageScreenRunning(false);
        return;
    }
    const GuiClickHandler choose = [this](CGuiObject& clicked) { ChooseLanguage(clicked); };
    for (int32_t language = 0; language < LanguageCount; ++language) {
        const CString name = GetLanguageName(language);
        const CString key = name + "_SUPPORTED";
        if (Localize(key) == key)
            continue;
        CWindow* created = m_Registry.CreateWindow("LanguageEntry", m_Layer.get());
        if (created == nullptr)
            continue;
        std::unique_ptr<CGuiObject> entry = m_Layer->Detach(*created);
        if (CButton* select = created->FindButton("select")) {
            select->SetClickHandler(choose);
            select->SetUserValue(language);
        }
        if (CTextBox* text = created->FindTextBox("name"))
            text->SetText(LocalizeLanguageName(language), 0);
        if (CIcon* flag = created->FindIcon("flag")) {
            flag->SetSpriteByName(m_Graphics, name + "_FLAG");
            flag->SetUserValue(language);
            flag->SetClickHandler(choose);
        }
        list->AddEntry(std::move(entry));
    }
    m_Window->MarkForDrawing();
    if (list->GetEntryCount() == 0) {
        m_Application.GetSettings().GetGuiSettings().m_Language = LANGUAGE_ENGLISH;
        m_Application.SetLanguageScreenRunning(false);
    }
}

void CLanguageIdler::ChooseLanguage(const CGuiObject& clicked)
{
    CGameSettings& settings = m_Application.GetSettings();
    settings.GetGuiSettings().m_Language = clicked.GetUserValue();
    settings.GetGuiSettings().m_HasSetLanguage = true;
    try {
        settings.Save();
    } catch (const CFileException&) {
        // The choice holds for this run; the next start asks again.
    }
    m_Application.SetLanguageScreenRunning(false);
}

void CLanguageIdler::Activate()
{
    m_Graphics.UnloadGroup(MapGroup);
    m_Graphics.LoadGroup(InterfaceGroup);
    CSoundSystem& sound = GetSoundSystem();
    if (m_Graphics.CheckDevice() && m_Application.GetSettings().m_MasterVolume > 0.0f && sound.HasMusicLooped()) {
        LOG_LINE(LOG_KERNEL_RELEASE) << "start song" << std::endl;
        if (const CSong* song = CMusicManager::Instance().FindSong(CMusicManager::TitleSong)) {
            sound.LoadMusic(song->GetPath(), song->GetVolume());
            sound.PlayMusic();
        }
        LOG_LINE(LOG_KERNEL_RELEASE) << "end song play" << std::endl;
    }
    if (m_Mouse != nullptr)
        m_Mouse->SetCursor(0);
}

void CLanguageIdler::Deactivate()
{
    if (m_Window == nullptr)
        return;
    m_Window->ClearDrawingMark();
    m_Window->Release();
    m_Window = nullptr;
}

void CLanguageIdler::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
    m_Mouse = mouse;
    m_Keyboard = keyboard;
}

void CLanguageIdler::HandleInput(const CInputEvent& event)
{
    m_Events.push_back(event);
}

void CLanguageIdler::Update(bool)
{
    if (!m_Application.IsLanguageScreenRunning())
        return;
    if (m_Graphics.WasDeviceReset())
        m_Graphics.ClearDeviceResetReport();
    if (m_Mouse != nullptr)
        m_Mouse->Update();
    // A click may end the screen; the events it leaves are of no use afterwards.
    std::vector<CInputEvent> events;
    events.swap(m_Events);
    m_Registry.DispatchInput(events, m_Mouse, m_Keyboard);
    if (m_Keyboard != nullptr)
        m_Keyboard->EndFrame();
    Render();
}

void CLanguageIdler::Render()
{
    CSoundSystem& sound = GetSoundSystem();
    const bool usable = m_Graphics.CheckDevice();
    if (usable && !m_SoundOn) {
        sound.SetSoundEnabled(true);
        sound.PlayMusic();
        m_SoundOn = true;
    } else if (!usable && m_SoundOn) {
        sound.PauseMusic();
        sound.SetSoundEnabled(false);
        m_SoundOn = false;
    }
    if (usable)
        m_Graphics.RenderInterfaceFrame();
    m_Graphics.EndFrame();
}
