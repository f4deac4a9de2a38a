// CGameApplication: the game's application object; the localisation load and its loading task.
#pragma once

#include <memory>

#include "source/loadingtask.h"

class CClock;
class CGameSettings;
class CPlatformFactory;

// Exactly one exists, created by the program entry once the content is mounted. Main thread only.
class CGameApplication
{
public:
    // Creates the start-up clock and loads the game constants through the "defines" reload listener.
    CGameApplication(CPlatformFactory& platformFactory, CGameSettings& settings);
    CGameApplication(const CGameApplication&) = delete;
    CGameApplication& operator=(const CGameApplication&) = delete;
    // Ends libcurl's global state, which the program entry started.
    ~CGameApplication();

    // The start-up after construction, with the synchronised random generator locked and the parallel
    // phase marked throughout; returns once the loading pool's tasks have finished.
    void Initialize();

    CPlatformFactory& GetPlatformFactory() const { return m_PlatformFactory; }
    CGameSettings& GetSettings() const { return m_Settings; }

private:
    CPlatformFactory& m_PlatformFactory;
    CGameSettings& m_Settings;
    // Times the start-up steps, in seconds.
    std::unique_ptr<CClock> m_Clock;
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
