// CCurrentGameState: the human players, the control of characters and their AI objects, the unit list,
// the random record, the player events, the region colours and the frame pump.
#include <algorithm>
#include <atomic>

#include "korvathlib/application/application.h"
#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/main/gamelogchannel.h"
#include "source/messagehandler/messagehandler.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"
#include "source/unit/unit.h"

namespace {

bool FrameSmoothing = true;
bool PumpingFrame = false;

bool IsHumanFlagSet(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// The color entries of the region colours file, each a record white until its block is read.
class CRegionColoursReader : public CPersistent
{
public:
    explicit CRegionColoursReader(std::vector<CColor>& colours) : m_Colours(colours) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_color)
            return parser.SkipValue();
        CColor colour = COLOR_WHITE;
        colour.Read(parser);
        m_Colours.push_back(colour);
        return 0;
    }

private:
    std::vector<CColor>& m_Colours;
};

}  // namespace

bool CCurrentGameState::IsHost() const
{
    const CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr;
    return session != nullptr && session->IsHost();
}

void CCurrentGameState::AddHumanPlayer(const CHumanPlayer& record)
{
    LOG_LINE(LOG_APPLICATION_DEBUG) << "Adding human: " << record.GetName() << "\n";
    LOG_LINE(LOG_APPLICATION_DEBUG) << "CALL_STACK";
    m_HumanPlayers->Append(record);
    m_PlayersChanged = true;
}

void CCurrentGameState::RemoveHumanPlayer(const CHumanPlayer& record)
{
    LOG_LINE(LOG_APPLICATION_DEBUG) << "Removing human: " << record.GetName()
                                    << ", InArray: " << (HasHumanPlayer(record.GetMachineId()) ? "yes" : "no") << "\n";
    LOG_LINE(LOG_APPLICATION_DEBUG) << "CALL_STACK";
    m_HumanPlayers->Remove(record.GetMachineId());
    m_PlayersChanged = true;
    if (CCharacter& character = record.GetCharacter(); character.IsValid())
        SetControlState(character, CONTROL_AI);
}

CHumanPlayer& CCurrentGameState::FindHumanPlayer(int32_t machineId)
{
    CHumanPlayer* player = m_HumanPlayers->Find(machineId);
    return player != nullptr ? *player : *m_DefaultHumanPlayer;
}

bool CCurrentGameState::HasHumanPlayer(int32_t machineId) const
{
    return m_HumanPlayers->Find(machineId) != nullptr;
}

CHumanPlayer& CCurrentGameState::GetLocalPlayer()
{
    if (const CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr)
        return FindHumanPlayer(int32_t(session->GetMachineId()));
    if (m_Interface == nullptr && m_LobbyMachine != -1)
        return FindHumanPlayer(m_LobbyMachine);
    return *m_DefaultHumanPlayer;
}

CCharacter& CCurrentGameState::GetLocalCharacter()
{
    CCurrentGameState* state = AccessInstance();
    return state != nullptr ? state->GetLocalPlayer().GetCharacter() : GetNullCharacter();
}

bool CCurrentGameState::IsLocalPlayerPlaying()
{
    return GetLocalPlayer().GetCharacter().IsValid();
}

void CCurrentGameState::SetLocalPlayerCharacter(CCharacter& character)
{
    m_PlayerCharacter = &character;
    // The player's own units go last.
    std::vector<CUnit*>& units = m_Registers->units;
    for (CUnit* unit : character.GetDemesne().GetUnits()) {
        if (const auto found = std::find(units.begin(), units.end(), unit); found != units.end()) {
            units.erase(found);
            units.push_back(unit);
        }
    }
    if (m_Interface != nullptr)
        m_Interface->OnPlayerCharacterChanged();
}

int32_t CCurrentGameState::GetControlState(const CCharacter& character) const
{
    const auto found = m_Control->kinds.find(character.GetId());
    return found != m_Control->kinds.end() ? found->second : CONTROL_AI;
}

void CCurrentGameState::EnsureAI(CCharacter& character)
{
    // Making an AI object draws nothing from the synchronised generator.
    CSyncRandomLock lock(true);
    std::unique_ptr<CCharacterAI>& entry = m_Control->ai[character.GetId()];
    if (entry != nullptr)
        return;
    entry = std::make_unique<CCharacterAI>(character);
    character.SetAI(entry.get());
}

void CCurrentGameState::RetireAI(CCharacter& character)
{
    const auto found = m_Control->ai.find(character.GetId());
    if (found == m_Control->ai.end())
        return;
    std::unique_ptr<CCharacterAI> ai = std::move(found->second);
    m_Control->ai.erase(found);
    if (ai == nullptr)
        return;
    ai->MarkRetired();
    m_Control->retired.push_back(std::move(ai));
    if (character.GetRulerData() != nullptr)
        character.SetAI(nullptr);
}

void CCurrentGameState::SetControlState(CCharacter& character, int32_t kind)
{
    int32_t& entry = m_Control->kinds[character.GetId()];
    // What is no full character only has its entry: it never becomes the player character.
    if (!character.IsValid()) {
        entry = kind;
        m_PlayersChanged = true;
        return;
    }
    const bool host = IsHost() && m_GameRunning;
    if (entry == CONTROL_AI && kind != CONTROL_AI && host)
        RetireAI(character);
    entry = kind;
    if (kind == CONTROL_AI) {
        if (host)
            EnsureAI(character);
        if (IsHumanFlagSet(character)) {
            LOG_LINE(LOG_APPLICATION_DEBUG) << "Removing character '" << character.GetNameOfTitle() << "' as human";
            character.SetPlayer(false);
        }
        m_PlayersChanged = true;
        return;
    }
    if (kind == CONTROL_LOCAL_HUMAN) {
        SetLocalPlayerCharacter(character);
        CMessageHandler::Instance().SetAccepting(true);
    }
    if (!IsHumanFlagSet(character)) {
        character.SetPlayer(true);
        LOG_LINE(LOG_APPLICATION_DEBUG) << "Setting character '" << character.GetNameOfTitle() << "' as human";
        if (character.GetAI() != nullptr)
            RetireAI(character);
    }
    m_PlayersChanged = true;
}

void CCurrentGameState::SetCharacterHuman(CCharacter& character, uint32_t previousId)
{
    if (!character.IsValid() || IsHumanFlagSet(character))
        return;
    int32_t kind = CONTROL_AI;
    if (previousId != 0) {
        {
            CHumanPlayerList::CWalk walk(*m_HumanPlayers);
            for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers) {
                if (!player->IsMarkedForRemoval() && player->GetCharacter().GetId() == previousId) {
                    player->SetCharacter(character);
                    break;
                }
            }
        }
        kind = CONTROL_OTHER_HUMAN;
        if (m_PlayerCharacter->IsValid() && m_PlayerCharacter->GetId() == previousId) {
            SetLocalPlayerCharacter(character);
            kind = CONTROL_LOCAL_HUMAN;
        }
        if (character.GetAI() != nullptr)
            RetireAI(character);
    }
    m_Control->kinds[character.GetId()] = kind;
    if (kind != CONTROL_AI) {
        LOG_LINE(LOG_APPLICATION_DEBUG) << "Setting character '" << character.GetNameOfTitle() << "' as human";
        character.SetPlayer(true);
    } else if (IsHost()) {
        EnsureAI(character);
    }
}

void CCurrentGameState::RemoveHumanCharacter(CCharacter& character, bool destroyNow)
{
    if (!character.IsValid())
        return;
    if (IsHumanFlagSet(character)) {
        LOG_LINE(LOG_APPLICATION_DEBUG) << "Removing character '" << character.GetNameOfTitle() << "' as human";
        character.SetPlayer(false);
    }
    m_Control->kinds.erase(character.GetId());
    if (!IsHost())
        return;
    if (destroyNow) {
        if (m_Control->ai.erase(character.GetId()) != 0 && character.GetRulerData() != nullptr)
            character.SetAI(nullptr);
    } else {
        RetireAI(character);
    }
}

void CCurrentGameState::ReconcileControl()
{
    const CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr;
    for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers)
        player->SetPrimaryLocal(session != nullptr &&
                                int64_t(player->GetMachineId()) == int64_t(session->GetMachineId()));
    for (CCharacter* character : m_CharacterManager->GetRulers()) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler == nullptr || (ruler->m_Flags1 & RULER1_ACTIVE_RULER) == 0)
            continue;
        const bool played =
            std::any_of(m_HumanPlayers->begin(), m_HumanPlayers->end(), [character](const auto& player) {
                return !player->IsMarkedForRemoval() && &player->GetCharacter() == character;
            });
        if (played)
            continue;
        int32_t& entry = m_Control->kinds[character->GetId()];
        if (entry == CONTROL_AI)
            continue;
        entry = CONTROL_AI;
        LOG_LINE(LOG_ERROR) << "Controller set for " << character->GetNameOfTitle()
                            << ", human does not exist. AI takes over";
        if (IsHumanFlagSet(*character))
            character->SetPlayer(false);
    }
}

void CCurrentGameState::ClearControl()
{
    m_Control->kinds.clear();
    for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers)
        player->SetCharacter(GetNullCharacter());
}

void CCurrentGameState::ApplyHumanPlayers()
{
    const CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr;
    const int64_t localMachine = session != nullptr ? int64_t(session->GetMachineId()) : -1;
    std::vector<CCharacter*> played;
    {
        CHumanPlayerList::CWalk walk(*m_HumanPlayers);
        for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers) {
            CCharacter& character = player->GetCharacter();
            // A player without a full character (an observer, or one whose character is gone) controls
            // nothing: the null character is never anybody's player character.
            if (player->IsMarkedForRemoval() || !character.IsValid())
                continue;
            SetControlState(character, int64_t(player->GetMachineId()) != localMachine ? CONTROL_OTHER_HUMAN
                                                                                       : CONTROL_LOCAL_HUMAN);
            played.push_back(&character);
        }
    }
    // Characters that leave the list during the loop are not visited.
    const std::vector<CCharacter*> characters = m_CharacterManager->GetCharacters();
    for (CCharacter* character : characters) {
        if (const auto found = std::find(played.begin(), played.end(), character); found != played.end())
            played.erase(found);
        else
            SetControlState(*character, CONTROL_AI);
    }
}

void CCurrentGameState::StartAI()
{
    if (!IsHost())
        return;
    LOG_LINE(LOG_AI) << "Starting AI";
    CSyncRandomLock lock(true);
    for (auto& [id, ai] : m_Control->ai)
        ai->GetCharacter().SetAI(nullptr);
    m_Control->ai.clear();
    for (CCharacter* character : m_CharacterManager->GetCharacters()) {
        // A character without ruler data (the dead let theirs go) rules nothing and gets none made here: it
        // would be written into the next save as if the character had never died.
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler == nullptr)
            continue;
        if ((ruler->m_Flags1 & RULER1_ACTIVE_RULER) == 0) {
            character->SetAI(nullptr);
        } else if (m_Control->kinds[character->GetId()] != CONTROL_AI) {
            LOG_LINE(LOG_AI) << "Human takes control of " << character->GetNameOfTitle();
            character->SetAI(nullptr);
        } else {
            EnsureAI(*character);
            LOG_LINE(LOG_AI) << "AI takes control of " << character->GetNameOfTitle();
        }
    }
}

CCharacterAI* CCurrentGameState::FindAI(const CCharacter& character) const
{
    const auto found = m_Control->ai.find(character.GetId());
    return found != m_Control->ai.end() ? found->second.get() : nullptr;
}

size_t CCurrentGameState::GetAICount() const
{
    return m_Control->ai.size();
}

const std::vector<std::unique_ptr<CCharacterAI>>& CCurrentGameState::GetRetiredAI() const
{
    return m_Control->retired;
}

int32_t CCurrentGameState::StoreRandomRecord()
{
    m_RandomRecord[0] = GetSyncRandomCount();
    m_RandomRecord[1] = GetSyncRandomSeed();
    return m_RandomRecord[1];
}

const std::vector<CUnit*>& CCurrentGameState::GetUnits() const
{
    return m_Registers->units;
}

void CCurrentGameState::AddUnit(CUnit& unit)
{
    std::vector<CUnit*>& units = m_Registers->units;
    if (std::find(units.begin(), units.end(), &unit) == units.end())
        units.push_back(&unit);
}

void CCurrentGameState::RemoveUnitsOfKind(bool fleets)
{
    std::erase_if(m_Registers->units, [fleets](const CUnit* unit) { return unit->IsFleet() == fleets; });
}

void CCurrentGameState::SetFrameSmoothing(bool on)
{
    FrameSmoothing = on;
}

bool CCurrentGameState::IsFrameSmoothing()
{
    return FrameSmoothing;
}

bool CCurrentGameState::IsPumpingFrame()
{
    return PumpingFrame;
}

void CCurrentGameState::PumpFrame(bool force)
{
    const uint32_t previousPhase = CurrentTaskCategory.exchange(1);
    // A frame drawn inside the pump never pumps again.
    const bool nested = PumpingFrame;
    PumpingFrame = true;
    if (FrameSmoothing && !nested && (m_DayInProgress || force)) {
        static const float factor = CGameSettings::Instance()->m_FrameSmoothingFactor;
        const double interval = factor * (m_GameSpeed >= MaxGameSpeed ? 0.08 : 0.03);
        if (GetPlatformTime() - m_LastResponsiveFrame > interval) {
            if (CApplication* application = GetApplication())
                application->DrawFrame();
            m_LastResponsiveFrame = GetPlatformTime();
        }
    }
    PumpingFrame = nested;
    CurrentTaskCategory.store(previousPhase);
}

void CCurrentGameState::AddPlayerEvent(int32_t eventId, const CScope& scope, int32_t id)
{
    m_Registers->playerEvents.push_back(std::make_unique<CPlayerEvent>(eventId, scope, id));
}

const std::vector<std::unique_ptr<CPlayerEvent>>& CCurrentGameState::GetPlayerEvents() const
{
    return m_Registers->playerEvents;
}

void CCurrentGameState::ReopenPlayerEvents()
{
    std::vector<std::unique_ptr<CPlayerEvent>> waiting = std::move(m_Registers->playerEvents);
    m_Registers->playerEvents.clear();
    const CHumanPlayer& local = GetLocalPlayer();
    for (std::unique_ptr<CPlayerEvent>& event : waiting) {
        if (event->GetEventId() == 1 || event->GetEventId() == 2)
            continue;
        const CScope& scope = event->GetScope();
        CCharacter* character = &scope.GetCharacter();
        if (!character->IsValid())
            character = &scope.GetTitle().GetHolder();
        if (!character->IsValid())
            continue;
        if (character == &local.GetCharacter() && local.IsPrimaryLocal() && m_Interface != nullptr)
            m_Interface->ReopenEventWindow(*event);
        m_Registers->playerEvents.push_back(std::move(event));
    }
}

void CCurrentGameState::ClearPlayerEvents()
{
    m_Registers->playerEvents.clear();
    m_LastPlayerEventId = 0;
}

void CCurrentGameState::LoadRegionColours()
{
    std::vector<CColor>& colours = m_Registers->regionColours;
    colours.clear();
    const CString name = "/region_colors.txt";
    const CDirectorySettings* directories = CDirectorySettings::Instance();
    CString path = (directories != nullptr ? directories->GetBasePath(FOLDER_COMMON) : CString("common")) + name;
    if (directories != nullptr) {
        const CString modPath = directories->GetModPath(FOLDER_COMMON) + name;
        const EFolderMode mode = directories->GetMode(FOLDER_COMMON);
        if (mode == FOLDER_MODE_REPLACE || (mode == FOLDER_MODE_EXTEND && CVirtualFileSystem::Exists(modPath)))
            path = modPath;
    }
    if (!CVirtualFileSystem::Exists(path))
        return;
    CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
    CRegionColoursReader reader(colours);
    reader.Read(parser);
}

const std::vector<CColor>& CCurrentGameState::GetRegionColours() const
{
    return m_Registers->regionColours;
}
