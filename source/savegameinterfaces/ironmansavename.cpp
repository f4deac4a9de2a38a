// Naming the save of a new ironman or bronzeman game.
#include "source/savegameinterfaces/ironmansavename.h"

#include "korvathlib/base/log/logline.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/gamestate/currentgamestate.h"
#include "source/savegameinterfaces/confirmsavedialog.h"
#include "source/savegameinterfaces/saveerrordialog.h"
#include "source/savegameinterfaces/saverequest.h"
#include "source/savegameinterfaces/saveselectwindow.h"

bool IsValidSaveName(const CString& name)
{
    return name.find_first_of("/\\:") == CString::npos && name.find("..") == CString::npos;
}

namespace {
bool NameSave(CSaveSelectWindow& window, CSaveDialogOwner& owner, CSteamRemoteStorage* cloud,
              const CString& cloudSubFolder, const std::function<void()>& play)
{
    CString name = window.GetGameName();
    name.FoldToAscii();
    if (name.empty())
        return false;
    const bool cloudTab = window.IsCloudTab();
    CString path = "save games";
    if (cloudTab && !cloudSubFolder.empty())
        path += "/" + cloudSubFolder;
    for (const CString& folder : window.GetFolders())
        path += "/" + folder;
    path += "/" + name;
    if (name.find(".vlm") == CString::npos)
        path += ".vlm";
    if (!IsValidSaveName(name) || !CVirtualFileSystem::IsSafeRelativePath(path, false)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Save name refused: " << name;
        CSaveErrorDialog::OpenWriteError(owner);
        return false;
    }
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr)
        state->SetIronmanInCloud(cloudTab);

    CSaveRequest request;
    request.name = name;
    request.path = path;
    request.compressed = true;
    request.refreshMenu = true;
    request.skipConfirmation = window.IsSkipConfirmation();
    request.keepIronmanPath = true;
    request.ironman = true;
    request.bronzeman = window.IsBronzeman();
    request.handler = window.GetHandler();
    if (cloudTab) {
        if (CCloudFile* existing = cloud != nullptr ? cloud->OpenFile(path) : nullptr) {
            request.cloudFile = existing;
            CConfirmSaveDialog::Open(owner, request);
            return false;
        }
        if (cloud == nullptr || cloud->CreateFile(path) == nullptr) {
            CSaveErrorDialog::OpenWriteError(owner);
            return false;
        }
    } else {
        if (CVirtualFileSystem::Exists(path)) {
            CConfirmSaveDialog::Open(owner, request);
            return false;
        }
        CVFSFile file(path, FILE_MODE_BINARY, true);
    }

    if (window.GetHandler()) {
        window.GetHandler()(CSaveSelection{name, true, window.IsBronzeman(), cloudTab});
        return true;
    }
    if (state != nullptr) {
        state->SetIronman(true);
        state->SetBronzeman(window.IsBronzeman());
        state->SetIronmanSavePath(path);
    }
    if (play)
        play();
    return true;
}
}  // namespace

bool NameIronmanSave(CSaveSelectWindow& window, CSaveDialogOwner& owner, CSteamRemoteStorage* cloud,
                     const CString& cloudSubFolder, const std::function<void()>& play)
{
    try {
        return NameSave(window, owner, cloud, cloudSubFolder, play);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not name the save: " << exception.GetMessage();
        CSaveErrorDialog::OpenWriteError(owner);
        return false;
    }
}
