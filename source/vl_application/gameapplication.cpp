// CGameApplication: construction, the two start-up phases and teardown; reading the localisation tables.
#include "source/vl_application/gameapplication.h"
#include "source/script/scopelocalization.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "korvathlib/base/clock.h"
#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/animationsystem.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/portraittype.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/mouse.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "korvathlib/table.h"
#include "korvathlib/version.h"
#include "platform/messagebox.h"
#include "platform/stoprequest.h"
#include "platform/systeminformation.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/culture/graphicalculturetypedatabase.h"
#include "source/defines/definesfile.h"
#include "source/defines/definesreloadlistener.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/languageidler/languageidler.h"
#include "source/loadingscreen/loadingscreen.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"
#include "source/main/programmain.h"
#include "source/map/map.h"
#include "source/modifier/modifierdefinitiondatabase.h"
#include "source/musicmanager/musicmanager.h"
#include "source/musicmanager/song.h"
#include "source/offmap_history/offmappolicydatabase.h"
#include "source/offmap_history/offmapstatusdatabase.h"
#include "source/orvelgraphicalmap/gamegraphics.h"
#include "source/orvelgraphicalmap/graphicalmap.h"
#include "source/settlement/settlementtable.h"
#include "source/society_object/societydatabase.h"
#include "source/startuptasks.h"
#include "source/title/successionregistry.h"
#include "source/traderoute/traderoutedatabase.h"
#include "source/unit/specialtrooptypedatabase.h"
#include "source/vl_application/databaseloadorder.h"
#include "source/vl_application/nullobjects.h"

namespace {
// Marks the parallel phase for its scope (shared registries lock while the marker is not 1) and puts
// the earlier marker back on every way out.
class CParallelPhaseScope
{
public:
    explicit CParallelPhaseScope(uint32_t marker) : m_Previous(CurrentTaskCategory.exchange(marker)) {}
    CParallelPhaseScope(const CParallelPhaseScope&) = delete;
    CParallelPhaseScope& operator=(const CParallelPhaseScope&) = delete;
    ~CParallelPhaseScope() { CurrentTaskCategory.store(m_Previous); }

private:
    uint32_t m_Previous;
};

const char* const MissingLocalisationText = "The working directory doesn't seem to be correct.";
const char* const Dashes = "-----------------------------------------------";

// The cursor files of the gfx folder in the order of their cursor numbers; 1 is the busy cursor.
const char* const CursorFiles[] = {
    "/cursors/normal.cur",        "/cursors/busy.ani",
    "/cursors/cant_move.cur",     "/cursors/dragselect.ani",
    "/cursors/selected.cur",      "/cursors/no_move.ani",
    "/cursors/friendly_move.ani", "/cursors/attack_move.ani",
    "/cursors/embark.cur",        "/cursors/move_to_enemy_province.cur",
};
constexpr int32_t BusyCursor = 1;

// Cursors are read from the disc: a file of a mounted folder is named by its place on the disc, any
// other path is passed as it is.
CString CursorDiscPath(const CString& path)
{
    if (!CVirtualFileSystem::Exists(path))
        return path;
    try {
        const CVFSFile file(path);
        return file.GetRealDir() != nullptr ? CString(file.GetRealDir()) + "/" + path : path;
    } catch (const CFileException&) {
        return path;
    }
}

void WaitForLoadingTasks()
{
    if (CLoadingTaskPool* pool = GetLoadingTaskPool())
        pool->WaitForAll();
}

// The folder's script files of one kind, each through a parser of its own.
void ReadEachFile(const CString& folder, const char* extension, int32_t depth,
                  const std::function<void(const CString& path, CParser& parser)>& read)
{
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(folder, files, extension, depth);
    for (const CString& file : files) {
        const CString path = folder + "/" + file;
        try {
            CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
            read(path, parser);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_ERROR) << "Could not read " << path << ": " << exception.GetMessage() << std::endl;
        }
    }
}
}  // namespace

CGameApplication::CGameApplication(CPlatformFactory& platformFactory, CGameSettings& settings)
    : CApplication(platformFactory, settings, GameApplicationName, CurrentVersionName),
      m_AnimationSystem(std::make_unique<CAnimationSystem>()), m_Clock(CPlatformFactory::Instance().CreateClock()),
      m_Session(std::make_unique<CSession>("InitialSession", "localhost", CVersion("", 0))), m_Settings(settings)
{
    m_Clock->Start();
    RegisterDefinesReloadListener();
}

CGameApplication::~CGameApplication()
{
    // A task still running on the loading threads (the content checksum runs on while the game starts)
    // uses the application's version and the databases: it ends before anything is freed.
    WaitForLoadingTasks();
    CloseLoadingScreen();
    // The states hold the graphics object and the GUI registry.
    ReleaseStates();
    // The world goes while the databases and the shared null records its characters name still exist:
    // left to the end of the program, the dynasties would let go of characters that outlived them.
    CCurrentGameState::Destroy();
    m_Clock.reset();
    m_Session.reset();
    m_RetiredSession.reset();
    SetSoundSystem(nullptr);
    CHistory::Destroy();
    CMusicManager::Instance().Clear();
    curl_global_cleanup();
    CMap::Destroy();
    m_GraphicalMap.reset();
    m_GuiRegistry.reset();
    m_Graphics.reset();
    m_AnimationSystem.reset();
}

void CGameApplication::Initialize()
{
    CSyncRandomLock randomLock(true);
    CParallelPhaseScope parallelPhase(1024);
    InstallLocalizationScope();
    // SIGTERM or SIGINT: Initialize returns between its steps, and the program entry ends the program.
    InitPhase1(false);
    if (!IsStopRequested() && !m_Settings.GetGuiSettings().m_HasSetLanguage)
        ChooseLanguage();
    if (IsStopRequested())
        return;
    SetSaveFilePrefix("VLM");
    InitSaveGameHelper();
    AllocateSaveGameWorkBuffer();
    OpenLoadingScreen(*m_Graphics, *m_GuiRegistry, false);
    InitPhase2();
    WaitForLoadingTasks();
    if (IsStopRequested())
        return;
    QueueLoadingTask(new ChecksumTask(&GetGameVersion(), &GetVersionChecksumDone(), ExpectedContentChecksum));
}

void CGameApplication::ChooseLanguage()
{
    LoadSoundDefinitions();
    SetNextState(std::make_unique<CLanguageIdler>(*m_Graphics, *m_GuiRegistry, *this));
    // The first frame makes the screen current; it may have ended at once, without a list to choose from.
    do {
        Frame(true);
        if (IsWindowClosed()) {
            // Closing the window before a language is chosen ends the program at once, as a quit.
            LOG_LINE(LOG_KERNEL_RELEASE) << "The window was closed on the language screen" << std::endl;
            std::fflush(nullptr);
            std::_Exit(EXIT_SUCCESS);
        }
        if (IsStopRequested())
            return;
    } while (m_LanguageScreenRunning);
    GetCurrentState()->Deactivate();
    UpdateLoadingScreen(*m_Graphics, "Reloading Localisation...", true);
    // The token registry is kept: ids handed out so far (game rules, settings) must not go to other words.
    LoadLocalisation(false);
    InitPhase1(true);
}

void CGameApplication::InitPhase1(bool reload)
{
    LOG_LINE(LOG_MEMORY) << Dashes << std::endl;
    LOG_LINE(LOG_MEMORY) << "Base Total Memory usage at start: "
                         << float(double(GetProcessWorkingSetSize()) / 1024.0 / 1024.0) << "MiB" << std::endl;
    LOG_LINE(LOG_MEMORY) << Dashes << std::endl;
    const CDirectorySettings* directories = CDirectorySettings::Instance();
    const CString common = directories != nullptr ? directories->GetBasePath(FOLDER_COMMON) : CString("common");
    const CString gfx = directories != nullptr ? directories->GetBasePath(FOLDER_GFX) : CString("gfx");
    CDefinesFile::SetInstance(new CDefinesFile);
    CDefinesFile::Instance()->Load(common + "/defines.txt");

    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing application..." << std::endl;
    Init();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done initializing application" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Loading cursor..." << std::endl;
    std::vector<CString> cursors;
    for (const char* file : CursorFiles)
        cursors.push_back(CursorDiscPath(gfx + file));
    GetMouse().LoadCursors(cursors);
    GetMouse().SetCursor(BusyCursor);
    SDL_ShowCursor(SDL_ENABLE);
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done loading cursor" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Loading Music" << std::endl;
    WaitForLoadingTasks();
    CreateNullObjectsOrEnd(GetNullObjectTable());
    if (!reload)
        ResetSettlementTable();
    CreateOffmapPolicyDatabase();
    CreateOffmapStatusDatabase();
    CSocietyDatabase::Instance();
    // Read again after a language change: the songs are read anew, not added twice.
    CMusicManager::Instance().Clear();
    CMusicManager::Instance().LoadMusicFolder();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done loading music" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing sound..." << std::endl;
    if (!reload)
        StartSoundAndMusic();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done initializing sound" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing graphics..." << std::endl;
    m_GuiRegistry.reset();
    if (!reload) {
        m_Graphics.reset();
        m_Graphics = std::make_unique<CGameGraphics>(GetWindow(), m_Settings.GetGraphicsSettings());
        SetLoadingStatus(Localize("LOADING_MAP_SPRITES"));
    }
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done initializing graphics" << std::endl;

    ReadEachFile("interface", ".gfx", -1,
                 [this](const CString&, CParser& parser) { m_Graphics->ReadDefinitions(parser); });
    SetLoadingProgress(0.01f);
    SetLoadingStatus(Localize("LOADING_MAP_SPRITES"));
    m_Graphics->FinishSetUp();

    CModifierDefinitionDatabase::Instance().Load();
    CSpecialTroopTypeDatabase::Instance().Load();
    LOG_LINE(LOG_SETUP) << "Special Troops Types Initialized" << std::endl;
    CTradeRouteDatabase::Instance().Load();
    LOG_LINE(LOG_SETUP) << "Trade routes Initialized" << std::endl;
    CSuccessionRegistry::Instance().Initialize();
    LOG_LINE(LOG_SETUP) << "Successions Initialized" << std::endl;
    CGraphicalCultureTypeDatabase::Instance().Load();

    LoadInterfaceDefinitions();
}

void CGameApplication::StartSoundAndMusic()
{
    m_SoundDisabled = m_Settings.m_MasterVolume < 0.0f;
    if (m_SoundDisabled) {
        LOG_LINE(LOG_SETUP) << "Sound disabled (mastervolume is set to a negative value in settings.txt)." << std::endl;
        SetSoundSystem(new CSilentSoundSystem);
    } else {
        SetSoundSystem(GetPlatformFactory().CreateSoundSystem());
    }
    CSoundSystem& sound = GetSoundSystem();
    sound.SetMusicVolume(m_Settings.m_MusicVolume / 100.0f * (m_Settings.m_MasterVolume / 100.0f), true);
    if (m_Settings.m_MasterVolume > 0.0f && m_Settings.m_MusicVolume > 0.0f) {
        if (const CSong* song = CMusicManager::Instance().FindSong(CMusicManager::TitleSong)) {
            sound.LoadMusic(song->GetPath(), song->GetVolume());
            sound.PlayMusic();
        }
    }
}

void CGameApplication::LoadInterfaceDefinitions()
{
    SetLoadingStatus(Localize("LOADING_GUI_DEF"));
    m_GuiRegistry = std::make_unique<CGuiTypeRegistry>(*m_Graphics);
    ReadEachFile("interface", ".gui", 0, [this](const CString& path, CParser& parser) {
        m_GuiRegistry->Read(parser);
        LOG_LINE(LOG_SETUP) << "Loaded GUI Definition File: " << path << std::endl;
    });
    m_GuiRegistry->ResolveAll();

    const CString offsetsFolder = "interface/portrait_offsets";
    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(offsetsFolder, files, ".txt", 0);
    std::vector<CPortraitType*> portraits = m_GuiRegistry->GetPortraitTypes();
    for (const CString& file : files) {
        const CString path = offsetsFolder + "/" + file;
        try {
            CByteBuffer bytes;
            CVirtualFileSystem::ReadWholeFile(path, bytes);
            ReadPortraitOffsets(CString(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength())),
                                path, portraits);
            LOG_LINE(LOG_SETUP) << "Loaded Portrait Offset File: " << file << std::endl;
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_ERROR) << "Could not read " << path << ": " << exception.GetMessage() << std::endl;
        }
    }
}

void CGameApplication::InitPhase2()
{
    const SLoadOrder order = MakeLoadOrder(*this);
    RunLoadSteps(order.sounds, *this);
    LoadDatabases();
    RunLoadSteps(order.afterDatabases, *this);
}

void CGameApplication::LoadDatabases()
{
    RunLoadSteps(MakeLoadOrder(*this).databases, *this);
}

void CGameApplication::InitGraphicalMap()
{
    if (m_GraphicalMap != nullptr || m_Graphics == nullptr)
        return;
    const double start = m_Clock->GetTime();
    m_GraphicalMap = std::make_unique<CGraphicalMap>(*m_Graphics);
    LOG_LINE(LOG_SETUP) << "Initialising Graphical Map <" << m_Clock->GetTime() - start << ">" << std::endl;
    CMap& map = CMap::Instance();
    map.InitNavalDistances();
    map.ReleaseLoadingData();
}

void CGameApplication::ComputeContentChecksum(CVersion& version)
{
    ::ComputeContentChecksum(version);
}

bool LoadLocalisation(bool reload)
{
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_LOCALISATION, ".csv");
    // The files are read straight into one text of their total size: a large file costs its size, once.
    CString text;
    try {
        size_t total = 0;
        for (const CString& file : files)
            total += size_t(CVFSFile(file).GetLength()) + 1;
        text.reserve(total);
        for (const CString& file : files) {
            // Asked to end: the files not read yet are left, and nothing is built.
            if (IsStopRequested())
                return false;
            CVFSFile stream(file);
            const int32_t length = std::min<int64_t>(stream.GetLength(), int64_t(total - text.size()));
            const size_t start = text.size();
            text.resize(start + size_t(length));
            if (length > 0)
                stream.Read(text.data() + start, length);
            if (!text.empty() && text.back() != '\n')
                text += '\n';
        }
    } catch (const CFileException& exception) {
        const CString description = exception.GetDescription();
        LOG_LINE(LOG_ERROR) << "File exception: " << description << std::endl;
        ShowErrorMessageBox("Error!", description.c_str());
        return false;
    }
    if (IsStopRequested())
        return false;
    if (text.empty()) {
        // Where the texts were looked for: the place to correct (the program's folder, or mount=).
        CString searched;
        for (const CString& element : CVirtualFileSystem::GetSearchPathSnapshot())
            searched += (searched.empty() ? "" : ", ") + element;
        const CString message = CString(MissingLocalisationText) + " No localisation files were found in: " +
                                (searched.empty() ? CString("(nothing mounted)") : searched);
        LOG_LINE(LOG_ERROR) << message << std::endl;
        ShowErrorMessageBox("Error", message.c_str());
        // Ends at once, from whichever thread loads: the log files are flushed line by line.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    const int32_t language = CGameSettings::Instance()->GetGuiSettings().m_Language;
    if (!reload) {
        CreateTextDatabase(std::move(text), language);
        return true;
    }
    const CTable table(text, language);
    CString().swap(text);
    CTextDatabaseLock lock;
    CTextDatabase::GetInstance()->AddEntries(table, language, true);
    return true;
}

void LoadTextDBTask::Run()
{
    LoadLocalisation(false);
}
