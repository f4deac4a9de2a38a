// CSaveSelectWindow: closing the window and looking a save up by its name.
#include "source/savegameinterfaces/saveselectwindow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "platform/cloudfile.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/main/gamelogchannel.h"
#include "source/savegameinterfaces/savegameheader.h"

namespace {

constexpr const char* SavesRoot = "save games";
constexpr const char* SavesExtension = ".vlm";
constexpr const char* AlternateStartSaves = "alternate_start";
// Sub-folders of "save games" are searched this deep.
constexpr int32_t SaveSearchDepth = 100;

bool EndsWith(const CString& text, const char* suffix)
{
    const size_t length = std::char_traits<char>::length(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

CString FileNameOf(const CString& path)
{
    const size_t slash = path.rfind('/');
    return slash == CString::npos ? path : CString(path.substr(slash + 1));
}

}  // namespace

void CSaveSelectWindow::Close()
{
    m_Open = false;
    m_Entries.clear();
    m_Selected = nullptr;
}

bool CSaveSelectWindow::FindSaveByName(const CString& name, CSteamRemoteStorage* cloud)
{
    m_Found = SFoundSave();
    const CString wanted = EndsWith(name, SavesExtension) ? name : name + SavesExtension;
    CString folder = SavesRoot;
    for (const CString& sub : m_Folders)
        folder += "/" + sub;
    const bool insideAlternateStart = folder.find(AlternateStartSaves) != CString::npos;

    std::vector<CString> files;
    CVirtualFileSystem::ListFiles(folder, files, SavesExtension, SaveSearchDepth);
    std::vector<std::pair<int64_t, CString>> saves;
    for (const CString& file : files)
        saves.emplace_back(CVirtualFileSystem::GetLastModTime(folder + "/" + file), file);
    std::stable_sort(saves.begin(), saves.end(),
                     [](const auto& first, const auto& second) { return first.first > second.first; });

    // The newest loadable save stands in while none of the name is found; its header is kept for the
    // summary.
    bool taken = false;
    bool haveBest = false;
    int64_t best = 0;
    const auto keep = [this](const CSaveGameHeader& header, const CString& path, CCloudFile* cloudFile) {
        m_Found.name = header.GetFileName();
        m_Found.path = path;
        m_Found.cloudFile = cloudFile;
        m_Found.ironman = header.IsIronman();
        m_Found.bronzeman = header.IsBronzeman();
        m_Found.player = header.GetPlayer();
        m_Found.summaryRead = true;
    };
    for (const auto& [time, file] : saves) {
        if (!insideAlternateStart && file.find(AlternateStartSaves) != CString::npos)
            continue;
        const CString fileName = FileNameOf(file);
        const bool named = fileName == wanted || file == wanted;
        if (!named && haveBest && time <= best)
            continue;
        const CSaveGameHeader header(fileName, folder + "/" + file, nullptr, false, false, false);
        if (!header.CanLoad())
            continue;
        // The path below "save games": the entered sub-folders are the window's own.
        keep(header, file, nullptr);
        if (named) {
            taken = true;
            break;
        }
        haveBest = true;
        best = time;
    }

    if (!taken && cloud != nullptr) {
        std::vector<CCloudFile*> cloudFiles;
        cloud->ListFiles(folder, SavesExtension, cloudFiles);
        for (auto file = cloudFiles.rbegin(); file != cloudFiles.rend(); ++file) {
            if (*file == nullptr)
                continue;
            const CString fileName((*file)->GetName());
            const bool named = fileName == wanted;
            if (!named && haveBest && (*file)->GetTimeStamp() <= best)
                continue;
            const CSaveGameHeader header(fileName, folder, *file, false, false, false);
            if (!header.CanLoad())
                continue;
            keep(header, CString(), *file);
            if (named) {
                taken = true;
                break;
            }
            haveBest = true;
            best = (*file)->GetTimeStamp();
        }
    }
    if (!taken && haveBest) {
        // Nothing of the name: the name stays the newest save's, which the caller tells apart.
        return false;
    }
    return taken;
}

void CSaveSelectWindow::ContinueSave(const CString& name, CSteamRemoteStorage* cloud)
{
    if (!FindSaveByName(name, cloud)) {
        OpenContinueFailed(name);
        return;
    }
    StartLoad();
}

void CSaveSelectWindow::StartLoad()
{
    if (!m_Found.summaryRead)
        return;
    m_Accepted = true;
    m_ContinueMode = true;
    m_Chosen.name = m_Found.cloudFile != nullptr ? m_Found.name : m_Found.path;
    m_Chosen.cloudFile = m_Found.cloudFile;
    m_Chosen.ironman = m_Found.ironman;
    m_Chosen.bronzeman = m_Found.bronzeman;
    m_Chosen.player = m_Found.player;
    Close();
}

void CSaveSelectWindow::Accept()
{
    if (!m_LoadMode || m_Selected == nullptr)
        return;
    m_Accepted = true;
    m_Chosen.name = m_Selected->GetFileName();
    m_Chosen.cloudFile = m_Selected->GetCloudFile();
    m_Chosen.ironman = m_Selected->IsIronman();
    m_Chosen.bronzeman = m_Selected->IsBronzeman();
    m_Chosen.player = m_Selected->GetPlayer();
    Close();
}

void CSaveSelectWindow::OpenContinueFailed(const CString& name)
{
    LOG_LINE(LOG_ERROR) << "CONTINUE_FAILED_TITLE: no save named \"" << name << "\" can be loaded" << std::endl;
}
