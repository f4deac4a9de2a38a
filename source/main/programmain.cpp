// The program entry: command line, file system, log files, platform, loading pool, content and the
// creation of the game application, in the order the rest of the game relies on.
#include "source/main/programmain.h"

#include <SDL.h>
#include <curl/curl.h>
#include <oneapi/tbb/global_control.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/log/logmanager.h"
#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/highperformanceclock.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/version.h"
#include "platform/display.h"
#include "platform/instancelock.h"
#include "platform/onlineservices.h"
#include "platform/steam.h"
#include "platform/stoprequest.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/gamestate/commandprototypes.h"
#include "source/loadingtaskpool.h"
#include "source/main/buildrevision.h"
#include "source/main/commandline.h"
#include "source/main/gamelogchannel.h"
#include "source/main/logfiles.h"
#include "source/main/rulesandsettings.h"
#include "source/main/startupvalues.h"
#include "source/vl_application/gameapplication.h"

namespace {
// A start-up step that cannot go on: the reason on stdout and in the system log, the logs closed.
int FailStartUp(const CString& reason)
{
    std::printf("%s\n", reason.c_str());
    std::fflush(stdout);
    LOG_LINE(LOG_KERNEL_RELEASE) << reason << std::endl;
    DeleteLoadingTaskPool();
    ShutDownLogFiles();
    return EXIT_FAILURE;
}

// SIGTERM or SIGINT during the start-up: what exists so far is closed in order, and the program ends
// with exit code 0 as it does when its window is closed.
int EndOnStopRequest()
{
    LOG_LINE(LOG_KERNEL_RELEASE) << "Stop requested: the start-up ends here" << std::endl;
    DeleteLoadingTaskPool();
    SDL_Quit();
    ShutDownLogFiles();
    CVirtualFileSystem::Shutdown();
    return EXIT_SUCCESS;
}

// The listing, then the end of the program.
int ListContent(const SCommandLine& commandLine)
{
    CGameSettings* settings = CGameSettings::Instance();
    settings->Load(commandLine.settingsFile);
    const CString listing = CDLCManager::Instance().ListContent(&settings->m_LastDlcs, &settings->m_LastMods);
    std::fwrite(listing.data(), 1, listing.size(), stdout);
    std::fflush(stdout);
    ShutDownLogFiles();
    CVirtualFileSystem::Shutdown();
    return EXIT_SUCCESS;
}

void StartOnlineServicesFor(const char* product)
{
    if (!StartOnlineServices(product, CurrentVersionName))
        LOG_LINE(LOG_KERNEL_RELEASE) << "Online services unavailable for " << product << std::endl;
}

// The video driver SDL took, and why when it is not one of the desktop the environment names: a display
// that does not answer makes SDL fall back without a word of its own.
void ReportVideoDriver(bool headless)
{
    const char* current = SDL_GetCurrentVideoDriver();
    const CString driver = current != nullptr ? current : "none";
    CString text = "Video driver: " + driver;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (headless) {
        text += " (no display)";
    } else if (asked != nullptr && *asked != '\0') {
        text += CString(" (SDL_VIDEODRIVER=") + asked + ")";
    } else if (HasDisplay() && driver != "x11" && driver != "wayland") {
        CString displays;
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
            const char* value = std::getenv(name);
            if (value != nullptr && *value != '\0')
                displays += (displays.empty() ? "" : " and ") + CString(name) + "=" + value;
        }
        text += ", because the display (" + displays + ") did not answer: the x11 and wayland drivers could not start";
    }
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
    LOG_LINE(LOG_KERNEL_RELEASE) << text << std::endl;
}

void LogInitializationData()
{
    const CVersion version(CurrentVersionName, ExpectedContentChecksum);
    LOG_LINE(LOG_SETUP) << "\n------------ Initialization data --------------"
                        << "\nVersion: " << version.GetDisplayText() << "\nHash: " << ShortSourceRevision << " ("
                        << SourceRevision << ")"
                        << "\nTime stamp: " << RevisionTimeStamp << "\n-----------------------------------------------"
                        << std::endl;
}
}  // namespace

void PlayMovie(const CString& commandLine)
{
    LOG_LINE(LOG_KERNEL_RELEASE) << "Intro movie skipped, no movie player on this platform: " << commandLine
                                 << std::endl;
}

int ProgramMain(int argc, char** argv)
{
    // From here on SIGTERM and SIGINT only ask for the end; the start-up and the run loop look.
    InstallStopSignalHandlers();
    // Lines logged before the log files open, or while they are shut, are written once they open.
    CDefaultLogManager::Get().SetHolding(true);
    // Before any thread starts, as libcurl requires; the game application's destructor ends it.
    curl_global_init(CURL_GLOBAL_ALL);
    const SCommandLine commandLine = ParseCommandLine(argc, argv);
    ApplyCommandLine(commandLine);
    if (IsStopRequested())
        return EXIT_SUCCESS;

    CString userDir;
    if (!CVirtualFileSystem::StartUp(ProgramPath.c_str(), commandLine.mountDir, commandLine.userDir, userDir))
        return EXIT_FAILURE;
    // Before the log files are emptied: a run that does not hold this user directory's lock must leave
    // the logs of the game that does alone. The listing only needs the lock for the logs.
    bool holdsUserDirectory = true;
    if (!commandLine.listContent) {
        CApplication::EndIfAlreadyRunning(GameApplicationName);
    } else {
        std::string error;
        holdsUserDirectory = LockInstanceFile(CApplication::GetInstanceLockPath(GameApplicationName).c_str(), error) ==
                             INSTANCE_LOCK_TAKEN;
    }
    if (holdsUserDirectory)
        SetUpLogFiles(false);
    for (const CString& warning : commandLine.warnings)
        LOG_LINE(LOG_KERNEL_RELEASE) << warning << std::endl;

    CDLCManager& registry = CDLCManager::Instance();
    registry.ScanDescriptors();
    if (IsStopRequested())
        return EndOnStopRequest();
    if (commandLine.listContent)
        return ListContent(commandLine);

    SteamAvailable = StartSteam();
    CDirectorySettings::Create();
    ExcludeExpansions(registry, commandLine.excludedExpansions);

    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        std::printf("Video Driver %i = %s\n", i, SDL_GetVideoDriver(i));
    const bool headless = UseDummyDriversWithoutDisplay();
    if (headless) {
        const char* message = "No display found: running headless on SDL's dummy video and audio drivers";
        std::printf("%s\n", message);
        LOG_LINE(LOG_KERNEL_RELEASE) << message << std::endl;
    }
    std::fflush(stdout);
    if (IsStopRequested())
        return EndOnStopRequest();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0)
        return FailStartUp(CString("Failed to initialize SDL! SDL_Error: ") + SDL_GetError());
    ReportVideoDriver(headless);

    // The task scheduler's limit holds for the rest of the process; without threads= it chooses itself.
    std::unique_ptr<tbb::global_control> scheduler;
    if (ThreadCountOption >= 1)
        scheduler =
            std::make_unique<tbb::global_control>(tbb::global_control::max_allowed_parallelism, ThreadCountOption);

    PlayMovie("movies\\binkplay.exe movies\\quorvane.bik /C /I2 /R /D508 /B2");
    PlayMovie("movies\\binkplay.exe movies\\game_intro.bik /C /I2 /R /D509 /B2");

    try {
        CPlatformFactory::Install(new CDesktopPlatformFactory);
    } catch (const CClockException& exception) {
        return FailStartUp("No clock: " + exception.GetMessage());
    }
    // Identities made during play, before the first session exists.
    InitIdSystem(0, 1);
    ProgramStartTime = float(GetPlatformTime());

    CGameSettings* settings = CGameSettings::Instance();
    LoadRulesAndSettings(*settings, commandLine.settingsFile);

    CreateLoadingTaskPool();
    GetLoadingTaskPool()->AddTask(new LoadTextDBTask);
    StartOnlineServicesFor(GameApplicationName);
    StartOnlineServicesFor("dak");
    GetLoadingTaskPool()->WaitForAll();
    if (IsStopRequested())
        return EndOnStopRequest();

    // The file system again, now with the main data archive, the expansions and the chosen mods.
    ShutDownLogFiles();
    CVirtualFileSystem::Shutdown();
    if (!CVirtualFileSystem::Init(ProgramPath.c_str()))
        return FailStartUp("Could not start the file system again");
    std::vector<CString> searchPaths = {"vlm.qvn"};
    if (!commandLine.mountDir.empty())
        searchPaths.push_back(commandLine.mountDir);
    CVirtualFileSystem::MountSearchPaths(searchPaths, true);
    EnableMods(registry, commandLine.mods);
    registry.MountEnabled();
    if (!CVirtualFileSystem::SetUserDir(userDir.c_str()))
        return FailStartUp("Could not use the user directory again: " + userDir);
    SetUpLogFiles(true);
    UseContentUserDirectory(registry);
    if (IsStopRequested())
        return EndOnStopRequest();

    LogInitializationData();
    LOG_LINE(LOG_MEMORY) << "Not compiled with _DEBUG. Memory usage info will be limited." << std::endl;

    settings->m_LastDlcs = registry.GetExclusions();
    settings->m_LastMods = registry.GetEnabledMods();
    try {
        settings->Save();
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_ERROR) << "Could not write the settings: " << exception.GetMessage() << std::endl;
    }

    LOG_LINE(LOG_KERNEL_RELEASE) << "VLM Version " << __DATE__ << " : " << __TIME__ << std::endl;
    LOG_LINE(LOG_KERNEL_RELEASE) << "Commandline: " << commandLine.joined << std::endl;
    // Before the texts load again, since that load reads the folders the mod overrides.
    if (!commandLine.modDescriptor.empty()) {
        const CString loaded = ApplyModOption("-mod " + commandLine.modDescriptor);
        if (!loaded.empty())
            settings->SetModName(loaded);
    }
    GetLoadingTaskPool()->AddTask(new LoadTextDBTask);

    LOG_LINE(LOG_KERNEL_RELEASE) << "Creating application..." << std::endl;
    auto application = std::make_unique<CGameApplication>(CPlatformFactory::Instance(), *settings);
    if (!IsStopRequested()) {
        LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing application..." << std::endl;
        application->Initialize();
    }
    if (IsStopRequested()) {
        application.reset();
        return EndOnStopRequest();
    }
    RegisterCommandPrototypes();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Running application..." << std::endl;
    application->Run();

    // Closing the window, a quit, SIGTERM or SIGINT end the run.
    LOG_LINE(LOG_KERNEL_RELEASE) << "Application closed" << std::endl;
    DeleteLoadingTaskPool();
    application.reset();
    SDL_Quit();
    ShutDownLogFiles();
    CVirtualFileSystem::Shutdown();
    return EXIT_SUCCESS;
}
