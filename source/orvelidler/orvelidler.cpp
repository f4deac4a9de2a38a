// COrvelIdler: the view's frame clock and its day, month and year notifications.
#include "source/orvelidler/orvelidler.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "platform/atomicfilereplace.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/console/consolewindow.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagetype.h"
#include "source/orvelidler/dialogwindow.h"
#include "source/orvelidler/mapshortcut.h"
#include "source/savegameinterfaces/confirmsavedialog.h"
#include "source/savegameinterfaces/saverequest.h"

namespace {
// The whole game as a save in memory, named like its target; false when it could not be written.
bool WriteGameToMemory(CByteBuffer& buffer, const CString& name, bool compressed)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr) {
        LOG_LINE(LOG_KORVATH_ERROR) << "No game to save to " << name;
        return false;
    }
    const CString marker = COrvelIdler::SaveIntegrityMarker;
    try {
        CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
        file.SetName(name);
        return compressed ? WriteCompressedSaveGame(file, *state, marker.data(), marker.GetLength())
                          : WriteSaveGame(file, *state, marker.data(), marker.GetLength());
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not write the save " << name << ": " << exception.GetMessage();
        return false;
    }
}

// The bytes as the file of the user directory: written beside it, then moved over it, so the file is
// either the earlier one or the whole new one.
bool WriteUserFileWhole(const CString& path, const CByteBuffer& bytes)
{
    if (!CVirtualFileSystem::IsSafeRelativePath(path, false)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Save path refused: " << path;
        return false;
    }
    const CString temporary = path + ".tmp";
    try {
        CVFSFile file(temporary, FILE_MODE_BINARY, true);
        file.Write(bytes.GetData(), bytes.GetLength());
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not write the save " << path << ": " << exception.GetMessage();
        DeleteUserFile(temporary);
        return false;
    }
    const CString folder = CVirtualFileSystem::GetWriteDir() + "/";
    if (!ReplaceFileAtomically(folder + temporary, folder + path)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not replace the save " << path;
        DeleteUserFile(temporary);
        return false;
    }
    return true;
}

// name(n) = base + "Autosaves/Autosave" + n + ".vlm": every autosave moves one place back; the one at the
// last place is dropped.
CString AutosaveName(const CString& base, int32_t n)
{
    return base + "Autosaves/Autosave" + ToString(n) + ".vlm";
}

void RotateAutosaves(const CString& base, int32_t depth, int32_t last)
{
    if (CVirtualFileSystem::Exists(AutosaveName(base, depth + 1))) {
        if (depth + 1 < last)
            RotateAutosaves(base, depth + 1, last);
        else
            DeleteUserFile(AutosaveName(base, depth + 1));
    }
    CVirtualFileSystem::RenameUserFile(AutosaveName(base, depth), AutosaveName(base, depth + 1));
}
}  // namespace

COrvelIdler::COrvelIdler(CApplication* application, CSession* session)
    : CGameIdler(application), m_Session(session), m_Console(std::make_unique<CConsoleWindow>())
{
    if (m_Session != nullptr)
        CCurrentGameState::InstallChecksums(*m_Session);
}

COrvelIdler::~COrvelIdler() = default;

bool COrvelIdler::AddMessage(std::unique_ptr<CGameMessage> message)
{
    bool pause = false;
    const int32_t level = message->GetDisplayLevel(&pause);
    const bool multiplayer =
        m_Session != nullptr && m_Session->GetGameDescription().GetBasicType() != SESSION_ROLE_LOCAL;
    if (pause && !multiplayer && !m_Paused && level <= MESSAGE_LEVEL_LOG)
        m_Paused = true;
    if (level >= MESSAGE_LEVEL_OFF)
        return false;
    if (level == MESSAGE_LEVEL_LOG) {
        AddMessageLogLine(*message);
        return false;
    }
    if (level <= MESSAGE_LEVEL_POPUP)
        AddMessageLogLine(*message);
    m_Messages.push_back(std::move(message));
    return true;
}

void COrvelIdler::AddMessageLogLine(const CGameMessage& message)
{
    m_MessageLog.push_back(message.GetDate().ToLocalizedString(false) + ": " + message.GetText());
}

void COrvelIdler::UpdateClock(float frameSeconds)
{
    m_FrameSeconds = frameSeconds;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (!m_Paused && state != nullptr)
        state->AdvanceClock(frameSeconds);
}

void COrvelIdler::RequestDecreaseSpeed()
{
    if (m_Session != nullptr)
        m_Session->PostCommand(new CDecreaseGameSpeedCommand());
}

void COrvelIdler::CountDownDaily()
{
    if (m_DailyCountdown > 0)
        --m_DailyCountdown;
}

void COrvelIdler::OnDailyRefresh()
{
}

void COrvelIdler::OnNewMonth()
{
}

void COrvelIdler::OnNewYear()
{
}

void COrvelIdler::OnPlayerCharacterChanged()
{
}

void COrvelIdler::ReopenEventWindow(const CPlayerEvent&)
{
}

void COrvelIdler::TogglePause(bool forced, const CString& playerName)
{
    if (forced) {
        if (!m_ForcedPause) {
            m_ForcedPause = true;
            m_Paused = true;
        } else if (m_Paused) {
            m_ForcedPause = false;
            m_Paused = false;
        }
        return;
    }
    if (m_ForcedPause)
        return;
    if (!m_Paused) {
        m_Paused = true;
        m_PausedBy = playerName;
        m_PauseCountdown = PauseCountdown;
    } else if (m_PausedBy == playerName || m_PauseCountdown == 0) {
        m_Paused = false;
    }
}

bool COrvelIdler::SaveToPath(const CString& path, bool refreshMenu, bool compressed)
{
    CByteBuffer buffer;
    const bool written = WriteGameToMemory(buffer, path, compressed) && WriteUserFileWhole(path, buffer);
    if (refreshMenu)
        ++m_MenuRefreshes;
    return written;
}

int32_t COrvelIdler::SaveToCloudFile(CCloudFile* file, bool refreshMenu, bool compressed)
{
    if (file == nullptr)
        return 1;
    CByteBuffer buffer;
    if (!WriteGameToMemory(buffer, CString(file->GetFileName()), compressed))
        return 6;
    if (buffer.GetLength() > MaxCloudSaveSize)
        return 3;
    if (!file->Write(buffer.GetData(), buffer.GetLength()))
        return 6;
    if (refreshMenu)
        ++m_MenuRefreshes;
    return 0;
}

void COrvelIdler::RunAutosaves()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !m_AutosaveRequest)
        return;
    if (!state->IsIronman())
        Autosave();
    else if (state->IsBronzeman())
        BronzemanAutosave();
}

void COrvelIdler::Autosave()
{
    if (!m_AutosaveRequest || (m_Session != nullptr && !m_Session->IsHost()))
        return;
    m_AutosaveRequest = false;
    const CString base = "save games/";
    const CGameSettings& settings = *CGameSettings::Instance();
    const int32_t keep = settings.m_AutosavesToKeep;
    CString path;
    if (keep <= 0) {
        path = base + "autosave.vlm";
        if (CVirtualFileSystem::Exists(path)) {
            if (CVirtualFileSystem::Exists(base + "oldautosave.vlm")) {
                DeleteUserFile(base + "olderautosave.vlm");
                CVirtualFileSystem::RenameUserFile(base + "oldautosave.vlm", base + "olderautosave.vlm");
            }
            CVirtualFileSystem::RenameUserFile(path, base + "oldautosave.vlm");
        }
    } else {
        RotateAutosaves(base, 0, keep - 1);
        path = AutosaveName(base, 0);
    }
    if (!SaveToPath(path, false, settings.m_CompressAutosaves))
        LOG_LINE(LOG_KORVATH_ERROR) << "Autosave to " << path << " failed";
    if (m_Session != nullptr && m_Multiplayer)
        m_Session->PostCommand(new CDoAutosaveCommand(false));
}

void COrvelIdler::BronzemanAutosave()
{
    if (!m_AutosaveRequest)
        return;
    m_AutosaveRequest = false;
    CSaveRequest request;
    request.name = "autosave_bronzeman";
    request.path = BronzemanAutosavePath;
    request.compressed = true;
    request.refreshMenu = false;
    request.keepIronmanPath = false;
    request.ironman = true;
    request.bronzeman = true;
    CConfirmSaveDialog dialog(*this, request);
    dialog.PerformSave();
}

void COrvelIdler::AddDialog(std::unique_ptr<CDialogWindow> dialog)
{
    m_Dialogs.push_back(std::move(dialog));
}

void COrvelIdler::CloseFinishedDialogs()
{
    std::erase_if(m_Dialogs, [](const std::unique_ptr<CDialogWindow>& dialog) { return dialog->IsClosing(); });
}

void COrvelIdler::OnHistoryProgress(int32_t, int32_t)
{
}

void COrvelIdler::OnHistoryExecuted()
{
}

void COrvelIdler::BeginCampaign()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    const bool fromSave = state->IsLoadedFromSave();
    CHistory& history = CHistory::AccessInstance();
    if (!fromSave)
        history.ApplyToWorld(state->GetCurrentDate());
    CCharacter::RunCampaignSetUp(fromSave);
    state->BeginPlay();
    history.RunDeferredEffects(fromSave);
}

void COrvelIdler::AddShortcut(std::unique_ptr<CMapShortcut> shortcut)
{
    m_Shortcuts.push_back(std::move(shortcut));
}
