// Loading a save into the world state: from a file or a cloud file, the save read from text, binary or a
// zip archive, then the repairs a loaded campaign needs; and the start-of-play work of every campaign.
#include <memory>
#include <vector>

#include "korvathlib/application/telemetry.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "platform/cloudfile.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "qvn_core/ziparchive.h"
#include "source/bloodline/bloodline.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestate/recordpools.h"
#include "source/main/gamelogchannel.h"
#include "source/offmap_history/offmappowerlist.h"
#include "source/orvelidler/orvelidler.h"
#include "source/society_object/societytype.h"
#include "source/unit/unit.h"

namespace {

// The prepared worlds of alternate starts; a game loaded from there saves elsewhere.
constexpr const char* AlternateStartFolder = "save games/alternate_start/";
constexpr const char* SaveExtension = ".vlm";

// The cloud read buffer, held by one load at a time.
CByteBuffer CloudReadBuffer;
bool CloudReadBufferBusy = false;

CString FolderOf(const CString& path)
{
    const size_t slash = path.rfind('/');
    return slash == CString::npos ? CString() : CString(path.substr(0, slash + 1));
}

void LogLoadFailure(const CString& message)
{
    LOG_LINE(LOG_ERROR) << "Failed to load save file "
                        << "File exception: " << message;
}

bool HasLoadedHumanFlag(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// The first two bytes of the stream are those of a zip archive.
bool IsZipArchive(CFile& stream)
{
    if (!stream.Rewind() || stream.GetLength() < 2)
        return false;
    char head[2] = {0, 0};
    try {
        if (!stream.Read(head, 2))
            return false;
    } catch (const CFileException&) {
        return false;
    }
    return head[0] == 'P' && head[1] == 'K';
}

// The save inside a zip archive: its first member whose name holds the save extension. The "meta"
// member, the header alone, is never read here.
void ReadZippedSave(CFile& stream, CPersistent& state)
{
    stream.Rewind();
    CZipArchive archive(&stream);
    std::vector<CString> members;
    archive.ListMembers(members);
    const CString* save = nullptr;
    for (const CString& name : members) {
        if (name.find(SaveExtension) != CString::npos) {
            save = &name;
            break;
        }
    }
    if (save == nullptr)
        THROW_FILE_EXCEPTION("Zipped save game does not hold any game saves!");
    auto buffer = std::make_unique<CByteBuffer>(int32_t(archive.GetMemberSize(*save)));
    CMemoryFile member(buffer.get(), true, FILE_MODE_BINARY, false);
    if (!ExtractToMemory(archive, member, *save))
        THROW_FILE_EXCEPTION("Could not decompress save game file content");
    member.Reopen(FILE_MODE_BINARY, false, "");
    member.SetName(stream.GetName());
    if (!ReadSaveGame(member, state))
        THROW_FILE_EXCEPTION("Could not read save game file content");
}

}  // namespace

bool CCurrentGameState::IsCloudReadBufferBusy()
{
    return CloudReadBufferBusy;
}

void CCurrentGameState::SetCloudReadBufferBusy(bool busy)
{
    CloudReadBufferBusy = busy;
}

bool CCurrentGameState::LoadGameFromFile(const CString& path)
{
    bool loaded = false;
    try {
        CVFSFile file(path, FILE_MODE_BINARY);
        CByteBuffer buffer(file.GetLength());
        if (!file.ReadAll(buffer))
            THROW_FILE_EXCEPTION("Could not read " + path);
        m_SaveFolder = FolderOf(path);
        CMemoryFile memory(&buffer, false, FILE_MODE_BINARY, false);
        memory.SetName(path);
        loaded = LoadGame(memory);
    } catch (...) {
        // Read again straight from the file; a second failure is the load's.
        try {
            CVFSFile stream(path, FILE_MODE_BINARY);
            m_SaveFolder = FolderOf(path);
            loaded = LoadGame(stream);
        } catch (const CException& exception) {
            LogLoadFailure(exception.GetMessage());
            loaded = false;
        } catch (const std::exception& exception) {
            LogLoadFailure(exception.what());
            loaded = false;
        }
    }
    m_LoadedFromCloud = false;
    return loaded;
}

bool CCurrentGameState::LoadGameFromCloud(const CCloudFile& file)
{
    m_SaveFolder = FolderOf(CString(file.GetCloudPath()));
    if (CloudReadBufferBusy) {
        LogLoadFailure("The cloud read buffer is in use");
        return false;
    }
    CloudReadBufferBusy = true;
    CloudReadBuffer.SetLength(0);
    CloudReadBuffer.Reserve(file.GetSize());
    const int32_t read = file.Read(CloudReadBuffer.GetData(), file.GetSize());
    bool loaded = false;
    if (read <= 0) {
        LogLoadFailure("Could not read cloud file " + CString(file.GetCloudPath()));
    } else {
        CloudReadBuffer.SetLength(read);
        CMemoryFile memory(&CloudReadBuffer, false, FILE_MODE_BINARY, false);
        memory.SetName(CString(file.GetCloudPath()));
        try {
            loaded = LoadGame(memory);
        } catch (const CException& exception) {
            LogLoadFailure(exception.GetMessage());
        } catch (const std::exception& exception) {
            LogLoadFailure(exception.what());
        }
    }
    CloudReadBuffer.SetLength(0);
    CloudReadBufferBusy = false;
    m_LoadedFromCloud = loaded;
    return loaded;
}

bool CCurrentGameState::LoadGame(CFile& stream)
{
    m_PlayerCharacter = &GetNullCharacter();
    Clear(false);
    // Titles back to their file state and the titles made in play gone, as before a new game: the save
    // names only the titles it changed.
    ResetWorld();
    // What the save keeps of the campaign beyond its records; a save without a key has its default.
    m_Ironman = false;
    m_Bronzeman = false;
    m_IronmanSavePath.clear();
    m_AlternateStart = false;
    m_LearningScenarioActive = false;
    m_SpecialEvent.clear();
    m_SocietiesGenerated = false;
    m_ArtifactsGenerated = false;
    m_VoskSave = false;
    m_PlaythroughId = 0;
    m_PlaythroughDuration = 0;
    if (m_SaveFolder == AlternateStartFolder)
        m_SaveFolder.clear();
    CHistory::AccessInstance().Clear();
    CharacterActionDatabase::SetActionCounter(0);
    m_LoadedFromSave = true;
    m_FirstAlternateStart = false;

    // The world is not running while it is read: what the records do when they change in play (a title
    // gained in play protects its holder from pruning) is no part of reading them back.
    const bool running = m_GameRunning;
    m_GameRunning = false;
    struct SRunningAgain
    {
        bool& flag;
        bool value;
        ~SRunningAgain() { flag = value; }
    } runningAgain{m_GameRunning, running};
    try {
        if (IsZipArchive(stream)) {
            ReadZippedSave(stream, *this);
        } else {
            stream.Rewind();
            if (!ReadSaveGame(stream, *this))
                THROW_FILE_EXCEPTION("Could not read save game file content");
        }
    } catch (const CFileException& exception) {
        LogLoadFailure(exception.GetMessage());
        // A failed load is no campaign: nothing half read is played.
        m_PlayerCharacter = &GetNullCharacter();
        Clear(false);
        return false;
    }

    BindPlayersToLoadedCharacters();
    ApplyControlToHumanFlags();
    CreateMissingOffmapPowers();

    // The characters' references were resolved and their courts rebuilt when the character block was
    // read; their units take their names from their commanders again.
    for (CCharacter* character : m_CharacterManager->GetCharacters()) {
        if (const CCharRealmBlock* block = character->GetRealmBlock(); block != nullptr && block->m_Demesne) {
            for (CUnit* unit : block->m_Demesne->GetUnits())
                unit->GenerateName();
        }
    }

    AfterLoadBloodlines();

    // A first alternate start generates its societies and artifacts when play begins. The generators
    // make nothing yet: no society or artifact type is read into a campaign.
    if (m_FirstAlternateStart) {
        m_SocietiesGenerated = false;
        m_ArtifactsGenerated = false;
    } else {
        m_SocietiesGenerated = true;
        m_ArtifactsGenerated = true;
    }

    if (const int32_t removed = RemoveInvalidSocieties(); removed > 0)
        LOG_FORMAT(LOG_KORVATH_ERROR, "Savegame fix, killed %i invalid societies!", removed);

    if (m_Interface != nullptr)
        m_Interface->RefreshInterface();
    return true;
}

void CCurrentGameState::BindPlayersToLoadedCharacters()
{
    // The control map of the world before named that world's characters by their ids.
    m_Control->kinds.clear();
    const CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr;
    const int64_t localMachine = session != nullptr ? int64_t(session->GetMachineId()) : -1;
    CHumanPlayerList::CWalk walk(*m_HumanPlayers);
    for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers) {
        const bool local = int64_t(player->GetMachineId()) == localMachine;
        player->SetPrimaryLocal(local);
        CCharacter& character = player->GetCharacter();
        if (player->IsMarkedForRemoval() || !character.IsValid())
            continue;
        m_Control->kinds[character.GetId()] = local ? CONTROL_LOCAL_HUMAN : CONTROL_OTHER_HUMAN;
        if (local)
            SetLocalPlayerCharacter(character);
    }
}

void CCurrentGameState::ApplyControlToHumanFlags()
{
    for (CCharacter* character : m_CharacterManager->GetCharacters()) {
        const bool human = GetControlState(*character) != CONTROL_AI;
        const bool flagged = HasLoadedHumanFlag(*character);
        if (!human && flagged) {
            LOG_LINE(LOG_APPLICATION_DEBUG) << "Removing character '" << character->GetNameOfTitle() << "' as human";
            character->SetPlayer(false);
        } else if (human && !flagged) {
            LOG_LINE(LOG_APPLICATION_DEBUG) << "Setting character '" << character->GetNameOfTitle() << "' as human";
            character->SetPlayer(true);
        }
    }
}

void CCurrentGameState::CreateMissingOffmapPowers()
{
    CRecordPool<COffmapPower>& powers = m_RecordPools->GetOffmapPowers();
    for (const auto& entry : COffmapPowerList::Instance().GetEntries()) {
        const int32_t type = FindTokenId(entry->GetName());
        if (type < 0)
            continue;
        bool found = false;
        powers.ForEach([&found, type](const COffmapPower& power) { found = found || power.GetTypeId() == type; });
        if (found)
            continue;
        COffmapPower& power = powers.Resolve(powers.Alloc());
        if (power.IsValid())
            power.SetTypeId(type);
    }
}

void CCurrentGameState::AfterLoadBloodlines()
{
    CRecordPool<CBloodline>& bloodlines = m_RecordPools->GetBloodlines();
    std::vector<uint32_t> handles;
    bloodlines.CollectHandles(handles);
    for (uint32_t handle : handles) {
        const CBloodline& bloodline = bloodlines.Resolve(handle);
        if (bloodline.IsValid() && !CCharacter::Find(bloodline.GetFounder()).IsValid())
            bloodlines.Remove(handle);
    }
}

int32_t CCurrentGameState::RemoveInvalidSocieties()
{
    CRecordPool<CSociety>& societies = m_RecordPools->GetSocieties();
    std::vector<uint32_t> handles;
    societies.CollectHandles(handles);
    int32_t removed = 0;
    for (uint32_t handle : handles) {
        const CSociety& society = societies.Resolve(handle);
        if (society.IsValid() && society.GetType().IsValid())
            continue;
        if (societies.Remove(handle))
            ++removed;
    }
    return removed;
}

void CCurrentGameState::BeginPlay()
{
    if (m_FirstAlternateStart) {
        const std::vector<CCharacter*>& characters = m_CharacterManager->GetCharacters();
        CCharacter& first =
            !characters.empty() && characters.front() != nullptr ? *characters.front() : GetNullCharacter();
        // The scope's random seed: the draw keeps the order of the synchronised generator.
        GetSyncRandom();
        OnAction::Fire("on_alternate_start", first, nullptr, nullptr);
    }
    m_FirstAlternateStart = false;
    if (IsLoadedFromSave())
        return;
    CreatePendingBloodlines();
    const int32_t option = CGameSettings::Instance()->GetGameRules().GetOption(FindTokenId("wonder_rule_historical"));
    if (m_AlternateStart || (option >= 0 && option == FindTokenId("off")))
        m_Registers->wonderRecords.clear();
    else
        CreateWondersFromHistory();
    m_PlaythroughId = GetSyncRandom();
    SendTelemetryEvent("playthrough_start", {{"playthrough_id", ToString(m_PlaythroughId)}});
}
