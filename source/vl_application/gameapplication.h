// CGameApplication: the game's application object; the localisation load and its loading task.
#pragma once

#include <memory>

#include "korvathlib/application/application.h"
#include "source/loadingtask.h"

class CAnimationSystem;
class CClock;
class CGameSettings;
class CPlatformFactory;

// Exactly one exists, created by the program entry once the content is mounted. Main thread only.
// The game's name: its window title, the name of its single-instance lock file and of its services.
inline constexpr const char* GameApplicationName = "vlm";

class CGameApplication : public CApplication
{
public:
    // The window (titled "vlm"), the animation system, the start-up clock, and the game constants loaded
    // through the "defines" reload listener.
    CGameApplication(CPlatformFactory& platformFactory, CGameSettings& settings);
    // Removes the sound system and the graphics device, ends the animation system and libcurl's global
    // state, which the program entry started.
    ~CGameApplication() override;

    // The start-up after construction, with the synchronised random generator locked and the parallel
    // phase marked throughout: the engine's devices, the cursors, the sound system and the graphics
    // device; returns once the loading pool's tasks have finished.
    void Initialize() override;

    CGameSettings& GetSettings() const { return m_Settings; }

private:
    void InitPhase1();

    std::unique_ptr<CAnimationSystem> m_AnimationSystem;
    CGameSettings& m_Settings;
    // Times the start-up steps, in seconds.
    std::unique_ptr<CClock> m_Clock;
    // A negative master volume in the settings asks for the silent sound system.
    bool m_SoundDisabled = false;
};

// Reads every table of the localisation folder (the base files a loaded mod does not replace, then the
// mod's) in the settings' language. A first load replaces the text database, a reload adds to it with
// later texts winning. False (after an error box) when a file could not be read; without any text at all
// the program ends with exit code 1, since the content was not found.
bool LoadLocalisation(bool reload);

// The localisation's first load, on a loading thread.
class LoadTextDBTask : public CLoadingTask
{
public:
    LoadTextDBTask() : CLoadingTask("LoadTextDBTask") {}
    void Run() override;
};
