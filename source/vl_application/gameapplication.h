// CGameApplication: the game's application object: its two-phase start-up, the first session, the
// graphics object and GUI registry, the per-frame game update and the new-game rebuild; the localisation
// load and its loading task.
#pragma once

#include <atomic>
#include <memory>

#include "korvathlib/application/application.h"
#include "source/loadingtask.h"

class CAnimationSystem;
class CClock;
class CGameGraphics;
class CGameSettings;
class COrvelIdler;
class CGraphicalMap;
class CGuiTypeRegistry;
class CPlatformFactory;
class CSession;
class CVersion;

// Exactly one exists, created by the program entry once the content is mounted. Main thread only.
// The game's name: its window title, the name of its single-instance lock file and of its services.
inline constexpr const char* GameApplicationName = "vlm";

class CGameApplication : public CApplication
{
public:
    // The window (titled "vlm"), the animation system, the first session ("InitialSession" on
    // "localhost"), the start-up clock, and the game constants loaded through the "defines" reload
    // listener.
    CGameApplication(CPlatformFactory& platformFactory, CGameSettings& settings);
    // Closes the loading screen, removes the sound system, the GUI registry, the graphics object and the
    // world, ends the animation system and libcurl's global state, which the program entry started.
    ~CGameApplication() override;

    // The whole start-up, with the synchronised random generator locked and the parallel phase marked
    // throughout: phase 1; on a first start the language screen, the texts of the chosen language and
    // phase 1 again (without the sound start-up); the save format; the loading screen; phase 2; and, once
    // the pool is idle, the content checksum task. Ends the process when a null object cannot be made
    // (exit code 1) or the window is closed on the language screen (exit code 0).
    void Initialize() override;
    // Devices, cursors, the null objects, music, sound, graphics, sprites, the small tables of phase 1,
    // the GUI definitions and the portrait offsets. A reload keeps the sound system and the graphics
    // object.
    void InitPhase1(bool reload);
    // The sounds, every database in the fixed order, achievements, flags and the first history run.
    void InitPhase2();
    // The main database order (see databaseloadorder.h).
    void LoadDatabases();
    // Once: the graphical map for the graphics object, then the map's sea-zone distances; the map's
    // loading data is released.
    void InitGraphicalMap();
    // The content folders' checksums added to the version's data checksum.
    void ComputeContentChecksum(CVersion& version);

    // Once a frame from the front end and the in-game view: the session runs (with the synchronised
    // generator unlocked for its commands, and the earlier lock put back), the button menu and the
    // animated values move on by the current view's frame time, and the loading pool is deleted once the
    // checksum task is done.
    void UpdateGame() override;
    // Throws the running world away and builds a fresh one from the history files. Without dropPlayers
    // the human players are kept, on the characters of their identities in the new world. False when the
    // rebuild failed: the partial world is cleared then, and the world is left without a game state.
    bool StartNewGame(bool dropPlayers);

    CGameSettings& GetSettings() const { return m_Settings; }
    // Null before phase 1.
    CGameGraphics* GetGraphics() const { return m_Graphics.get(); }
    CGuiTypeRegistry* GetGuiRegistry() const { return m_GuiRegistry.get(); }
    CGraphicalMap* GetGraphicalMap() const { return m_GraphicalMap.get(); }
    CSession* GetSession() const { return m_Session.get(); }
    // Replaces the session (the old one is destroyed): the setup lobby's launch and its return to the
    // initial session.
    void SetSession(std::unique_ptr<CSession> session);
    CClock& GetClock() const { return *m_Clock; }

    bool IsLanguageScreenRunning() const { return m_LanguageScreenRunning; }
    void SetLanguageScreenRunning(bool running) { m_LanguageScreenRunning = running; }
    // Set while a game has been started from the front end or the setup.
    bool IsGameStarted() const { return m_GameStarted; }
    void SetGameStarted(bool started) { m_GameStarted = started; }

protected:
    // The new world of StartNewGame: a new world state set up (with the view of the old one), the history
    // read anew and run to the start date. May leave by an exception.
    virtual void BuildNewWorld(COrvelIdler* view);

private:
    // The first start's language screen and what follows the choice.
    void ChooseLanguage();
    void LoadInterfaceDefinitions();
    void StartSoundAndMusic();

    std::unique_ptr<CAnimationSystem> m_AnimationSystem;
    std::unique_ptr<CGameGraphics> m_Graphics;
    std::unique_ptr<CGuiTypeRegistry> m_GuiRegistry;
    std::unique_ptr<CGraphicalMap> m_GraphicalMap;
    std::unique_ptr<CClock> m_Clock;
    std::unique_ptr<CSession> m_Session;
    CGameSettings& m_Settings;
    // A negative master volume in the settings asks for the silent sound system.
    bool m_SoundDisabled = false;
    bool m_GameStarted = false;
    bool m_LanguageScreenRunning = false;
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
