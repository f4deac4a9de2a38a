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
#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/highperformanceclock.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/version.h"
#include "platform/display.h"
#include "platform/onlineservices.h"
#include "platform/steam.h"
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
    if (!StartOnlineServices(product, GameVersion))
        LOG_LINE(LOG_KERNEL_RELEASE) << "Online services unavailable for " << product << std::endl;
}

void LogInitializationData()
{
    const CVersion version(GameVersion, ExpectedContentChecksum);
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
    // Before any thread starts, as libcurl requires; the game application's destructor ends it.
    curl_global_init(CURL_GLOBAL_ALL);
    const SCommandLine commandLine = ParseCommandLine(argc, argv);
    ApplyCommandLine(commandLine);

    CString userDir;
    if (!CVirtualFileSystem::StartUp(ProgramPath.c_str(), commandLine.mountDir, commandLine.userDir, userDir))
        return EXIT_FAILURE;
    // Before the log files are emptied: a second game on this user directory must leave the running
    // game's logs alone.
    if (!commandLine.listContent)
        CApplication::EndIfAlreadyRunning(GameApplicationName);
    SetUpLogFiles(false);
    for (const CString& warning : commandLine.warnings)
        LOG_LINE(LOG_KERNEL_RELEASE) << warning << std::endl;

    CDLCManager& registry = CDLCManager::Instance();
    registry.ScanDescriptors();
    if (commandLine.listContent)
        return ListContent(commandLine);

    SteamAvailable = StartSteam();
    CDirectorySettings::Create();
    ExcludeExpansions(registry, commandLine.excludedExpansions);

    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        std::printf("Video Driver %i = %s\n", i, SDL_GetVideoDriver(i));
    if (UseDummyDriversWithoutDisplay()) {
        const char* headless = "No display found: running headless on SDL's dummy video and audio drivers";
        std::printf("%s\n", headless);
        LOG_LINE(LOG_KERNEL_RELEASE) << headless << std::endl;
    }
    std::fflush(stdout);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0)
        return FailStartUp(CString("Failed to initialize SDL! SDL_Error: ") + SDL_GetError());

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
    settings->Load(commandLine.settingsFile);

    CreateLoadingTaskPool();
    GetLoadingTaskPool()->AddTask(new LoadTextDBTask);
    StartOnlineServicesFor(GameApplicationName);
    StartOnlineServicesFor("dak");
    GetLoadingTaskPool()->WaitForAll();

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
    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing application..." << std::endl;
    application->Initialize();
    RegisterCommandPrototypes();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Running application..." << std::endl;
    application->Run();

    // Closing the window, a quit or SIGTERM (which SDL turns into a quit event) end the run.
    LOG_LINE(LOG_KERNEL_RELEASE) << "Application closed" << std::endl;
    DeleteLoadingTaskPool();
    application.reset();
    SDL_Quit();
    ShutDownLogFiles();
    CVirtualFileSystem::Shutdown();
    return EXIT_SUCCESS;
}
