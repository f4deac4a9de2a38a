// CGameApplication: construction and start-up; reading the localisation tables.
#include "source/vl_application/gameapplication.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "korvathlib/clock.h"
#include "korvathlib/currenttaskcategory.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/logline.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/table.h"
#include "platform/messagebox.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/defines/definesreloadlistener.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"

namespace
{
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
}

CGameApplication::CGameApplication(CPlatformFactory& platformFactory, CGameSettings& settings)
    : m_PlatformFactory(platformFactory), m_Settings(settings), m_Clock(CPlatformFactory::Instance().CreateClock())
{
    RegisterDefinesReloadListener();
}

CGameApplication::~CGameApplication()
{
    curl_global_cleanup();
}

void CGameApplication::Initialize()
{
    CSyncRandomLock randomLock(true);
    CParallelPhaseScope parallelPhase(1024);
    if (CLoadingTaskPool* pool = GetLoadingTaskPool())
        pool->WaitForAll();
}

bool LoadLocalisation(bool reload)
{
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_LOCALISATION, ".csv");
    CByteBuffer buffer;
    try {
        for (const CString& file : files) {
            CByteBuffer bytes;
            CVirtualFileSystem::ReadWholeFile(file, bytes);
            buffer.Append(bytes.GetData(), bytes.GetLength());
            if (buffer.GetLength() > 0 && buffer.GetData()[buffer.GetLength() - 1] != '\n')
                buffer.AppendChar('\n');
        }
    } catch (const CFileException& exception) {
        const CString text = exception.GetDescription();
        LOG_LINE(LOG_ERROR) << "File exception: " << text << std::endl;
        ShowErrorMessageBox("Error!", text.c_str());
        return false;
    }
    if (buffer.GetLength() == 0) {
        LOG_LINE(LOG_ERROR) << MissingLocalisationText << std::endl;
        ShowErrorMessageBox("Error", MissingLocalisationText);
        // Ends at once, from whichever thread loads: the log files are flushed line by line.
        std::fflush(nullptr);
        std::_Exit(1);
    }
    const CString text(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
    const int32_t language = CGameSettings::Instance()->GetGuiSettings().m_Language;
    if (!reload) {
        CreateTextDatabase(text, language);
        return true;
    }
    const CTable table(text, language);
    CTextDatabaseLock lock;
    CTextDatabase::GetInstance()->AddEntries(table, language, true);
    return true;
}

void LoadTextDBTask::Run()
{
    LoadLocalisation(false);
}
