// CApplication: the engine's application: the main window, the input devices, the state machine of
// screens and the frame loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"
#include "korvathlib/version.h"

class CIdler;
class CKeyboard;
class CMouse;
class CPlatformFactory;
class CSystemSettings;
struct SDL_Window;

// Exactly one exists; everything runs on the main thread.
class CApplication
{
public:
    // The message of the single-instance test.
    static constexpr const char* AlreadyRunningText =
        "An instance of this game is already running on this computer! Exiting.";

    // Ends the process (exit code 1) with the already-running message when another game holds the lock
    // file of this name in the user directory, or with a message naming the file and the reason when it
    // cannot be locked at all: two games must never share a user directory. The lock is then held until
    // the process ends.
    static void EndIfAlreadyRunning(const CString& name);
    // The lock file of that name in the user directory; empty before there is one.
    static CString GetInstanceLockPath(const CString& name);

    // Takes the single-instance lock and creates the main window; ends the process (exit code 1) when
    // another instance holds the lock. The name is the window's title; the version text names the game
    // version record.
    CApplication(CPlatformFactory& platformFactory, CSystemSettings& settings, const CString& name,
                 const CString& version);
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;
    // Destroys the states, the devices, the graphics device and the window, then shuts SDL down; the
    // sound system must be gone before.
    virtual ~CApplication();

    // The whole initialisation; the engine's is Init.
    virtual void Initialize();
    // Shows the window, replaces the device-less devices by the platform factory's and sets the game type.
    void Init();
    // Runs once before the first frame of Run.
    virtual void BeforeRun() {}
    // The game's own work of a frame, which its states run once a frame; the engine has none.
    virtual void UpdateGame() {}

    // The state becomes current at the end of the frame; a state still waiting is destroyed. An empty
    // pointer is ignored.
    void SetNextState(std::unique_ptr<CIdler> state);
    // The switch keeps the state it replaces (until the next switch) instead of destroying it.
    void SetKeepPrevious(bool keep) { m_KeepPrevious = keep; }
    // Pumps the events, passes on volumes and the mouse speed, updates the current state and switches
    // to a queued one.
    void Frame(bool sleepAllowed);
    // A frame for long work on the main thread: the window's events are gathered, so that the desktop
    // sees the window answer, and the current state draws. Input, quitting and a queued state wait in
    // their queues for the next Frame.
    void DrawFrame();
    // Pins the main thread and runs frames until a quit, or until SIGTERM or SIGINT asks for the end;
    // returns then.
    void Run();

    const CVersion& GetGameType() const { return m_GameType; }
    // The version record Init fills with the game type's fixed name and checksums.
    const CVersion& GetVersionTag() const { return m_GameType; }
    CVersion& GetGameVersion() { return m_GameVersion; }
    // Set, with release ordering, by the task that computes the game version's content checksum, as its
    // last write; whoever sees it set (acquire) sees the checksum too.
    std::atomic<bool>& GetVersionChecksumDone() { return m_VersionChecksumDone; }
    CIdler* GetCurrentState() const { return m_CurrentState.get(); }
    CIdler* GetPreviousState() const { return m_PreviousState.get(); }
    CMouse& GetMouse() const { return *m_Mouse; }
    CKeyboard& GetKeyboard() const { return *m_Keyboard; }
    CSystemSettings& GetSystemSettings() const { return m_Settings; }
    CPlatformFactory& GetPlatformFactory() const { return m_PlatformFactory; }
    SDL_Window* GetWindow() const { return m_Window; }
    const CString& GetName() const { return m_Name; }
    bool IsQuitRequested() const { return m_QuitRequested; }
    bool IsWindowClosed() const { return m_WindowClosed; }
    bool IsFullScreen() const { return m_FullScreen; }
    bool IsBorderless() const { return m_Borderless; }

protected:
    // Destroys the current, next and previous states (the null state becomes current), for an owner whose
    // states depend on what it destroys before the engine base goes.
    void ReleaseStates();

private:
    // The program-wide pointer, the single-instance test, the window; the system cursor is hidden.
    void RegisterWindowClass();
    void CreateMainWindow();
    void PassOnVolumes();
    void SwitchState();

    CVersion m_GameVersion;
    std::atomic<bool> m_VersionChecksumDone{false};
    CVersion m_GameType;
    std::unique_ptr<CIdler> m_CurrentState;
    bool m_NextStateQueued = false;
    CString m_Name;
    CPlatformFactory& m_PlatformFactory;
    std::unique_ptr<CIdler> m_NextState;
    std::unique_ptr<CIdler> m_PreviousState;
    bool m_KeepPrevious = false;
    std::unique_ptr<CMouse> m_Mouse;
    std::unique_ptr<CKeyboard> m_Keyboard;
    CSystemSettings& m_Settings;
    bool m_QuitRequested = false;
    bool m_WindowClosed = false;
    bool m_FullScreen = false;
    bool m_Borderless = false;
    SDL_Window* m_Window = nullptr;
    // What the sound system was last given; below 0 before the first frame.
    float m_EffectsVolume = -1.0f;
    float m_MusicVolume = -1.0f;
};

// The application; null before one is constructed.
CApplication* GetApplication();
