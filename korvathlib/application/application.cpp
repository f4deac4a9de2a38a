// CApplication: construction, window, devices, frames and the run loop.
#include "korvathlib/application/application.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/idler.h"
#include "korvathlib/graphics/windowservices.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/eventpump.h"
#include "korvathlib/qvninput/keyboard.h"
#include "korvathlib/qvninput/mouse.h"
#include "korvathlib/qvninput/sdlmouse.h"
#include "korvathlib/sound/soundsystem.h"
#include "korvathlib/systemsettings.h"
#include "platform/instancelock.h"
#include "platform/messagebox.h"
#include "platform/processoraffinity.h"
#include "platform/stoprequest.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
CApplication* TheApplication = nullptr;

// The record by which the network layer recognises the kind of game.
constexpr const char* GameTypeName = "brenn 1.0";
constexpr int32_t GameTypeExecutable = 667;
constexpr int32_t GameTypeData = 668;
// While nothing can be shown, frames come at most this often.
constexpr Uint32 NotPresentingSleepMilliseconds = 100;
}  // namespace

CApplication::CApplication(CPlatformFactory& platformFactory, CSystemSettings& settings, const CString& name,
                           const CString& version)
    : m_GameVersion(version, 0), m_GameType(version, 0), m_CurrentState(std::make_unique<CIdler>()), m_Name(name),
      m_PlatformFactory(platformFactory), m_Mouse(std::make_unique<CMouse>()),
      m_Keyboard(std::make_unique<CKeyboard>()), m_Settings(settings)
{
    RegisterWindowClass();
}

CApplication::~CApplication()
{
    m_PreviousState.reset();
    m_NextState.reset();
    m_CurrentState.reset();
    // The cursors and the renderer belong to the window and to SDL.
    m_Keyboard.reset();
    m_Mouse.reset();
    SetGraphicsDevice(nullptr);
    if (CWindowServices::Instance().GetWindow() == m_Window)
        CWindowServices::Instance().SetWindow(nullptr);
    SDL_DestroyWindow(m_Window);
    SDL_Quit();
    if (TheApplication == this)
        TheApplication = nullptr;
}

void CApplication::RegisterWindowClass()
{
    TheApplication = this;
    EndIfAlreadyRunning(m_Name);
    CreateMainWindow();
    // The mouse device draws the program's own cursors.
    SDL_ShowCursor(SDL_DISABLE);
}

CString CApplication::GetInstanceLockPath(const CString& name)
{
    const CString userDir = CVirtualFileSystem::GetWriteDir();
    return userDir.empty() ? CString() : userDir + "/" + name + ".lock";
}

void CApplication::EndIfAlreadyRunning(const CString& name)
{
    // One game per user directory: the lock file there is held for as long as the game runs.
    const CString path = GetInstanceLockPath(name);
    if (path.empty())
        return;
    std::string error;
    const EInstanceLock lock = LockInstanceFile(path.c_str(), error);
    if (lock == INSTANCE_LOCK_TAKEN)
        return;
    const CString text = lock == INSTANCE_LOCK_HELD
                             ? CString(AlreadyRunningText)
                             : "Could not lock " + path + " (" + CString(error) +
                                   "), so another game may be using this user directory. Exiting.";
    LOG_LINE(LOG_KORVATH_ERROR) << text << std::endl;
    ShowErrorMessageBox("Error", text.c_str());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

void CApplication::CreateMainWindow()
{
    CWindowServices& services = CWindowServices::Instance();
    if (services.GetWindow() != nullptr) {
        SDL_DestroyWindow(services.GetWindow());
        services.SetWindow(nullptr);
    }
    CGraphicsSettings& graphics = m_Settings.GetGraphicsSettings();
    Uint32 flags = 0;
    if (graphics.m_FullScreen) {
        flags = SDL_WINDOW_FULLSCREEN;
    } else if (graphics.m_Borderless) {
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            graphics.m_Width = desktop.w;
            graphics.m_Height = desktop.h;
            flags = SDL_WINDOW_BORDERLESS;
        }
    } else {
        flags = SDL_WINDOW_RESIZABLE;
    }
    const int position = int(SDL_WINDOWPOS_CENTERED_DISPLAY(graphics.m_Adapter));
    m_Window = SDL_CreateWindow(m_Name.c_str(), position, position, graphics.m_Width, graphics.m_Height,
                                flags | SDL_WINDOW_SHOWN);
    if (m_Window != nullptr)
        SDL_RaiseWindow(m_Window);
    m_FullScreen = graphics.m_FullScreen;
    m_Borderless = graphics.m_Borderless;
    services.SetWindow(m_Window);
}

void CApplication::Initialize()
{
    Init();
}

void CApplication::Init()
{
    if (m_Window != nullptr)
        SDL_ShowWindow(m_Window);
    const CGraphicsSettings& graphics = m_Settings.GetGraphicsSettings();
    m_Keyboard.reset(m_PlatformFactory.CreateKeyboard());
    m_Mouse.reset(m_PlatformFactory.CreateMouse(graphics.m_FullScreen));
    m_Mouse->SetPosition({0, 0});
    m_Mouse->SetArea({graphics.m_Width, graphics.m_Height});
    m_GameType = CVersion(GameTypeName, GameTypeData);
    m_GameType.SetExecutableChecksum(GameTypeExecutable);
}

void CApplication::SetNextState(std::unique_ptr<CIdler> state)
{
    if (state == nullptr)
        return;
    m_NextStateQueued = true;
    m_NextState = std::move(state);
    m_KeepPrevious = false;
}

void CApplication::Frame(bool sleepAllowed)
{
    // Steam, the online services and the in-game browser do not exist on this platform, so there are no
    // callbacks of theirs to run.
    if (PumpEvents(m_CurrentState.get(), *m_Mouse, *m_Keyboard)) {
        m_WindowClosed = true;
        m_QuitRequested = true;
        m_CurrentState->Quit();
        return;
    }
    if (sleepAllowed) {
        const CGraphicsDevice* device = GetGraphicsDevice();
        SDL_Delay(device != nullptr && !device->IsReadyToPresent() ? NotPresentingSleepMilliseconds : 0);
    }
    PassOnVolumes();
    // The settings file may hold any number: only a speed the mouse takes (1 to 4) becomes an integer.
    const double mouseSpeed = m_Settings.m_MouseSpeed * 0.01 * 4 + 1;
    m_Mouse->SetSpeed(mouseSpeed >= 1.0 && mouseSpeed < 5.0 ? int32_t(mouseSpeed) : 0);
    m_CurrentState->Update(sleepAllowed);
    if (m_NextStateQueued)
        SwitchState();
}

void CApplication::DrawFrame()
{
    SDL_PumpEvents();
    m_CurrentState->Draw();
}

void CApplication::PassOnVolumes()
{
    CSoundSystem& sound = GetSoundSystem();
    const float effects = m_Settings.m_SoundFxVolume * 0.01f * m_Settings.m_MasterVolume * 0.01f;
    const float music = m_Settings.m_MusicVolume * 0.01f * m_Settings.m_MasterVolume * 0.01f;
    if (effects != m_EffectsVolume)
        sound.SetAllVolumeFactors(effects);
    if (music != m_MusicVolume)
        sound.SetMusicVolume(music, false);
    m_EffectsVolume = effects;
    m_MusicVolume = music;
    sound.UpdateMusicVolume(float(GetPlatformTime()));
}

void CApplication::SwitchState()
{
    m_PreviousState = std::move(m_CurrentState);
    m_PreviousState->Deactivate();
    if (!m_KeepPrevious)
        m_PreviousState.reset();
    m_CurrentState = std::move(m_NextState);
    m_NextStateQueued = false;
    m_CurrentState->BeforeActivation();
    m_CurrentState->SetInputDevices(m_Mouse.get(), m_Keyboard.get());
    m_CurrentState->Activate();
    m_CurrentState->AfterActivation();
}

void CApplication::ReleaseStates()
{
    m_PreviousState.reset();
    m_NextState.reset();
    m_NextStateQueued = false;
    m_CurrentState = std::make_unique<CIdler>();
}

void CApplication::Run()
{
    PinMainThread();
    BeforeRun();
    while (!m_QuitRequested && !m_WindowClosed && !IsStopRequested()) {
        if (SDL_Cursor* cursor = GetSelectedCursor())
            SDL_SetCursor(cursor);
        Frame(true);
    }
}

CApplication* GetApplication()
{
    return TheApplication;
}
