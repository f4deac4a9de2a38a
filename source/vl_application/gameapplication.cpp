// CGameApplication: construction and start-up; reading the localisation tables.
#include "source/vl_application/gameapplication.h"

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
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/mouse.h"
#include "korvathlib/random.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "korvathlib/table.h"
#include "platform/messagebox.h"
#include "platform/stoprequest.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/defines/definesreloadlistener.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"
#include "source/main/programmain.h"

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
}  // namespace

CGameApplication::CGameApplication(CPlatformFactory& platformFactory, CGameSettings& settings)
    : CApplication(platformFactory, settings, GameApplicationName, GameVersion),
      m_AnimationSystem(std::make_unique<CAnimationSystem>()), m_Settings(settings),
      m_Clock(CPlatformFactory::Instance().CreateClock())
{
    RegisterDefinesReloadListener();
}

CGameApplication::~CGameApplication()
{
    m_Clock.reset();
    SetSoundSystem(nullptr);
    curl_global_cleanup();
    SetGraphicsDevice(nullptr);
    m_AnimationSystem.reset();
}

void CGameApplication::Initialize()
{
    CSyncRandomLock randomLock(true);
    CParallelPhaseScope parallelPhase(1024);
    InitPhase1();
    if (CLoadingTaskPool* pool = GetLoadingTaskPool())
        pool->WaitForAll();
}

void CGameApplication::InitPhase1()
{
    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing application..." << std::endl;
    Init();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done initializing application" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Loading cursor..." << std::endl;
    const CString gfx = CDirectorySettings::Instance()->GetBasePath(FOLDER_GFX);
    std::vector<CString> cursors;
    for (const char* file : CursorFiles)
        cursors.push_back(CursorDiscPath(gfx + file));
    GetMouse().LoadCursors(cursors);
    GetMouse().SetCursor(BusyCursor);
    SDL_ShowCursor(SDL_ENABLE);
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done loading cursor" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing sound..." << std::endl;
    m_SoundDisabled = m_Settings.m_MasterVolume < 0.0f;
    if (m_SoundDisabled) {
        LOG_LINE(LOG_SETUP) << "Sound disabled (mastervolume is set to a negative value in settings.txt)." << std::endl;
        SetSoundSystem(new CSilentSoundSystem);
    } else {
        SetSoundSystem(GetPlatformFactory().CreateSoundSystem());
    }
    GetSoundSystem().SetMusicVolume(m_Settings.m_MusicVolume / 100.0f * (m_Settings.m_MasterVolume / 100.0f), true);
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done initializing sound" << std::endl;

    LOG_LINE(LOG_KERNEL_RELEASE) << "Initializing graphics..." << std::endl;
    SetGraphicsDevice(CreateGraphicsDevice(GetWindow()));
    LOG_LINE(LOG_KERNEL_RELEASE) << "Done initializing graphics" << std::endl;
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
