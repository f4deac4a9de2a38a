// COrvelIdler: the view's messages, pause, saves and autosaves, and its day, month and year notifications.
#include "source/orvelidler/orvelidler.h"

#include "korvathlib/base/log/channellogmanager.h"
#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "korvathlib/log/logfilesink.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "platform/atomicfilereplace.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/console/consolecmdmanager.h"
#include "source/console/consolewindow.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/dynasty/dynasty.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/gamestatecommands/pausegamecommand.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagetype.h"
#include "source/orvelidler/dialogwindow.h"
#include "source/orvelidler/mapshortcut.h"
#include "source/savegameinterfaces/confirmsavedialog.h"
#include "source/savegameinterfaces/saveerrordialog.h"
#include "source/savegameinterfaces/saverequest.h"
#include "source/title/landedtitle.h"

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

// The file a save of the path is written to before it takes the path's place.
CString BesideName(const CString& path)
{
    return path + ".tmp";
}

// The bytes as the file beside the path (BesideName), whole; false (logged) when the path is refused or
// the file could not be written, and nothing is left beside it then.
bool WriteBeside(const CString& path, const CByteBuffer& bytes)
{
    if (!CVirtualFileSystem::IsSafeRelativePath(path, false)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Save path refused: " << path;
        return false;
    }
    const CString temporary = BesideName(path);
    try {
        CVFSFile file(temporary, FILE_MODE_BINARY, true);
        file.Write(bytes.GetData(), bytes.GetLength());
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not write the save " << path << ": " << exception.GetMessage();
        DeleteUserFile(temporary);
        return false;
    }
    return true;
}

// The file written beside the path moves over it.
bool MoveBesideIntoPlace(const CString& path)
{
    const CString folder = CVirtualFileSystem::GetWriteDir() + "/";
    if (!ReplaceFileAtomically(folder + BesideName(path), folder + path)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not replace the save " << path;
        DeleteUserFile(BesideName(path));
        return false;
    }
    return true;
}

// The bytes as the file of the user directory: written beside it, then moved over it, so the file is
// either the earlier one or the whole new one.
bool WriteUserFileWhole(const CString& path, const CByteBuffer& bytes)
{
    return WriteBeside(path, bytes) && MoveBesideIntoPlace(path);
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

// The cloud has no rename: name(n) = base + "autosaves/autosave" + n + ".vlm" is copied to n + 1.
CString CloudAutosaveName(const CString& base, int32_t n)
{
    return base + "autosaves/autosave" + ToString(n) + ".vlm";
}

CCloudFile* FindOrCreateCloudFile(CSteamRemoteStorage& storage, const CString& path)
{
    CCloudFile* file = storage.OpenFile(path);
    return file != nullptr ? file : storage.CreateFile(path);
}

// Copies the cloud file's bytes into the other path; nothing when the source is missing or empty.
void CopyCloudFile(CSteamRemoteStorage& storage, const CString& from, const CString& to, std::vector<char>& buffer)
{
    const CCloudFile* source = storage.OpenFile(from);
    if (source == nullptr)
        return;
    const int32_t read = source->Read(buffer.data(), int32_t(buffer.size()));
    if (read <= 0)
        return;
    if (CCloudFile* target = FindOrCreateCloudFile(storage, to))
        target->Write(buffer.data(), read);
}

void RotateCloudAutosaves(CSteamRemoteStorage& storage, const CString& base, int32_t depth, int32_t last,
                          std::vector<char>& buffer)
{
    if (CCloudFile* next = storage.OpenFile(CloudAutosaveName(base, depth + 1))) {
        if (depth + 1 < last)
            RotateCloudAutosaves(storage, base, depth + 1, last, buffer);
        else
            storage.DeleteFile(next);
    }
    CopyCloudFile(storage, CloudAutosaveName(base, depth), CloudAutosaveName(base, depth + 1), buffer);
}

// The file the Random channel writes to since the last monthly turn; the channel's routing table points
// at it, so it is kept (not destroyed at exit) until the next turn replaces it.
CLogFileSink* MonthlyRandomLog = nullptr;

// logs/random_ + log prefix + month index + title key + log postfix + ".log" now receives the channel.
void TurnRandomLogFile(int32_t month, const CString& titleKey)
{
    const CString path = "logs/random_" + LogPrefix + ToString(month) + titleKey + LogPostfix + ".log";
    CLogFileSink* sink = nullptr;
    try {
        sink = new CLogFileSink(path);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not open the random log " << path << ": " << exception.GetMessage();
        return;
    }
    RegisterLogSink(LOG_RANDOM, sink);
    delete MonthlyRandomLog;
    MonthlyRandomLog = sink;
}

// A name of the world as one part of a save path: accents become plain letters, and path separators and
// colons, which would lead elsewhere, become '_'; blanks too when asked.
CString SavePathPart(const CString& name, bool noBlanks)
{
    CString part = name;
    part.RemoveAccents();
    for (char& c : part) {
        if (c == '/' || c == '\\' || c == ':' || (noBlanks && c == ' '))
            c = '_';
    }
    return part;
}

// The first of base + suffix for the suffixes from first to last that names nothing yet; base itself
// when it is free, and empty when every name is taken.
CString FirstFreeName(const CString& base, const CString& extension, const CString& separator, int32_t first,
                      int32_t last)
{
    if (!CVirtualFileSystem::Exists(base + extension))
        return base;
    for (int32_t suffix = first; suffix <= last; ++suffix) {
        const CString name = base + separator + ToString(suffix);
        if (!CVirtualFileSystem::Exists(name + extension))
            return name;
    }
    return CString();
}

// The text of an ironman write error by its code; empty for success.
const char* IronmanErrorKey(int32_t code)
{
    switch (code) {
    case 0:
        return "";
    case 1:
        return "SAVEGAME_ERROR_WRITING_INVALID";
    case 2:
        return "SAVEGAME_ERROR_WRITING_NOSPACE";
    case 3:
        return "SAVEGAME_ERROR_WRITING_TOOBIG";
    case 5:
        return "SAVEGAME_ERROR_WRITING_CONNECTION";
    default:
        return "SAVEGAME_ERROR_WRITING_UNKNOWN";
    }
}
}  // namespace

COrvelIdler::COrvelIdler(CApplication* application, CSession* session)
    : CGameIdler(application), m_Session(session), m_Console(std::make_unique<CConsoleWindow>())
{
    if (m_Session != nullptr)
        CCurrentGameState::InstallChecksums(*m_Session);
}

COrvelIdler::~COrvelIdler()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->GetInterface() == this)
        state->SetInterface(nullptr);
}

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

int32_t COrvelIdler::LowerIronmanSaveCountdown(int32_t days)
{
    const int32_t old = m_DailyCountdown;
    if (m_DailyCountdown < 0 || m_DailyCountdown > days)
        m_DailyCountdown = days;
    return old;
}

void COrvelIdler::OnDailyRefresh()
{
}

bool COrvelIdler::IsAutosaveDue(int32_t interval, int32_t month, int32_t year)
{
    const bool january = month == 0;
    switch (interval) {
    case AUTOSAVE_MONTHLY:
        return true;
    case AUTOSAVE_HALFYEAR:
        return january || month == 6;
    case AUTOSAVE_YEARLY:
        return january;
    case AUTOSAVE_FIVE_YEAR:
        return january && year % 5 == 0;
    case AUTOSAVE_TEN_YEAR:
        return january && year % 10 == 0;
    case AUTOSAVE_TWENTY_FIVE_YEAR:
        return january && year % 25 == 0;
    case AUTOSAVE_FIFTY_YEAR:
        return january && year % 50 == 0;
    case AUTOSAVE_HUNDRED_YEAR:
        return january && year % 100 == 0;
    default:
        return false;
    }
}

void COrvelIdler::OnNewMonth()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    const int32_t month = state->GetMonth();
    m_AutosaveRequest = false;
    if (!state->IsIronman() || state->IsBronzeman()) {
        int32_t interval = CGameSettings::Instance()->GetAutosaveInterval();
        if (IsOvernightMode() && (interval <= AUTOSAVE_NEVER || interval > AUTOSAVE_YEARLY))
            interval = AUTOSAVE_YEARLY;
        if (IsAutosaveDue(interval, month, state->GetYear())) {
            if (!m_Multiplayer)
                m_AutosaveRequest = true;
            else if (m_Session != nullptr && m_Session->IsHost())
                m_Session->PostCommand(new CDoAutosaveCommand(true));
        }
    } else if (month == 0 || month == 6) {
        LowerIronmanSaveCountdown(3);
    }
    if (GetRandomLogLevel() >= 2)
        TurnRandomLogFile(month, CCurrentGameState::GetLocalCharacter().GetPrimaryTitle().GetKey());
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
    if (!m_Multiplayer && m_ModalCount > 0 && CCurrentGameState::GetLocalCharacter().IsValid())
        return;
    if (forced) {
        if (m_ForcedPause) {
            if (m_Paused) {
                m_ForcedPause = false;
                m_Paused = false;
            }
        } else if (!m_Paused) {
            m_ForcedPause = true;
            m_Paused = true;
        } else {
            m_PauseCountdown = 0;
            m_PausedBy = playerName;
            m_PauseStartTime = GetPlatformTime();
            m_ForcedPause = true;
        }
        return;
    }
    if (m_ForcedPause)
        return;
    if (!m_Paused) {
        m_Paused = true;
        m_PausedBy = playerName;
        m_PauseStartTime = GetPlatformTime();
        m_PauseCountdown = PauseCountdown;
    } else if (m_PausedBy == playerName || m_PauseCountdown == 0) {
        m_Paused = false;
    }
}

void COrvelIdler::PauseKeyPressed()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (m_Multiplayer && m_InGameLobby != nullptr && m_Session != nullptr && state != nullptr) {
        m_Session->PostCommand(new CPauseGameCommand(state->GetLocalPlayer().GetName(), false, false));
        return;
    }
    m_Paused = !m_Paused;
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

bool COrvelIdler::SaveGame()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return false;
    if (state->IsIronman()) {
        m_DailyCountdown = 0;
        if (state->IsBronzeman())
            IronmanSave();
        return true;
    }
    const CString root = "save games/";
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    CString base = root;
    if (state->GetSaveFolder().empty()) {
        const CString folder = FirstFreeName(root + SavePathPart(player.GetDynasty().GetName(), false), "", "", 2, 49);
        if (folder.empty())
            return false;
        base = folder + "/";
        state->SetSaveFolder(base);
    } else if (state->GetSaveFolder() != root) {
        base = state->GetSaveFolder();
    } else {
        base += SavePathPart(player.GetPrimaryTitleOrLieges().GetOwnName(), true);
    }
    const CString name = FirstFreeName(base + state->GetCurrentDate().ToFileString(), ".vlm", "_", 2, 9);
    if (name.empty())
        return false;
    return SaveToPath(name + ".vlm", true, false);
}

void COrvelIdler::RunAutosaves()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    if (state->IsIronman()) {
        if (state->IsBronzeman())
            BronzemanAutosave();
        else
            IronmanSave();
        return;
    }
    if (!m_AutosaveRequest)
        return;
    if (CGameSettings::Instance()->m_AutosaveToCloud && AutosaveToCloud())
        return;
    Autosave();
}

void COrvelIdler::Autosave()
{
    if (!m_AutosaveRequest || (m_Session != nullptr && !m_Session->IsHost()))
        return;
    m_AutosaveRequest = false;
    const CString base = "save games/";
    const CGameSettings& settings = *CGameSettings::Instance();
    const int32_t keep = settings.m_AutosavesToKeep;
    const CString path = keep <= 0 ? base + "autosave.vlm" : AutosaveName(base, 0);
    // The older autosaves move back only once the new one is whole beside its place: a failed write costs
    // none of them.
    CByteBuffer buffer;
    if (WriteGameToMemory(buffer, path, settings.m_CompressAutosaves) && WriteBeside(path, buffer)) {
        if (keep <= 0) {
            if (CVirtualFileSystem::Exists(path)) {
                if (CVirtualFileSystem::Exists(base + "oldautosave.vlm")) {
                    DeleteUserFile(base + "olderautosave.vlm");
                    CVirtualFileSystem::RenameUserFile(base + "oldautosave.vlm", base + "olderautosave.vlm");
                }
                CVirtualFileSystem::RenameUserFile(path, base + "oldautosave.vlm");
            }
        } else {
            RotateAutosaves(base, 0, keep - 1);
        }
        if (!MoveBesideIntoPlace(path))
            LOG_LINE(LOG_KORVATH_ERROR) << "Autosave to " << path << " failed";
    } else {
        LOG_LINE(LOG_KORVATH_ERROR) << "Autosave to " << path << " failed";
    }
    if (m_Session != nullptr && m_Multiplayer)
        m_Session->PostCommand(new CDoAutosaveCommand(false));
}

bool COrvelIdler::AutosaveToCloud()
{
    if (m_CloudStorage == nullptr || !m_CloudStorage->IsCloudAvailable())
        return false;
    if (!m_AutosaveRequest || (m_Session != nullptr && !m_Session->IsHost()))
        return true;
    m_AutosaveRequest = false;
    const CString base = "save games/";
    const CGameSettings& settings = *CGameSettings::Instance();
    const int32_t keep = settings.m_AutosavesToKeep;
    CSteamRemoteStorage& storage = *m_CloudStorage;
    std::vector<char> buffer(static_cast<size_t>(CSteamRemoteStorage::MaxReadSize));
    CString path;
    if (keep <= 0) {
        path = base + "autosave.vlm";
        if (storage.OpenFile(path) != nullptr) {
            CopyCloudFile(storage, base + "oldautosave.vlm", base + "olderautosave.vlm", buffer);
            CopyCloudFile(storage, path, base + "oldautosave.vlm", buffer);
        }
    } else {
        RotateCloudAutosaves(storage, base, 0, keep - 1, buffer);
        path = CloudAutosaveName(base, 0);
    }
    CCloudFile* file = FindOrCreateCloudFile(storage, path);
    if (SaveToCloudFile(file, false, settings.m_CompressAutosaves) != 0) {
        m_AutosaveRequest = true;
        return false;
    }
    if (m_Session != nullptr && m_Multiplayer)
        m_Session->PostCommand(new CDoAutosaveCommand(false));
    return true;
}

void COrvelIdler::IronmanSave()
{
    if (m_DailyCountdown != 0)
        return;
    m_DailyCountdown = -1;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    const CString& path = state->GetIronmanSavePath();
    int32_t code = 0;
    if (state->IsIronmanInCloud() && m_CloudStorage != nullptr && m_CloudStorage->IsCloudAvailable())
        code = SaveToCloudFile(m_CloudStorage->OpenFile(path), false, true);
    else if (path.empty() || !CVirtualFileSystem::Exists(path))
        code = 1;
    else if (!SaveToPath(path, false, true))
        code = 6;
    if (code == 0)
        return;
    LOG_LINE(LOG_KORVATH_ERROR) << "The ironman save to " << path << " failed";
    AddDialog(std::make_unique<CSaveErrorDialog>(Localize("SAVEGAME_ERROR_WRITING"), Localize(IronmanErrorKey(code))));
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
