// CCurrentGameState: the instance, its set-up and clearing, the calendar, the host clock and the day tick.
#include "source/gamestate/currentgamestate.h"

#include <algorithm>
#include <array>

#include "korvathlib/log/randomlog.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/daycommands/clientpingcommand.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestate/recordpools.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/title/titledatabase.h"

namespace {

CCurrentGameState* CurrentGameState = nullptr;

constexpr std::array<int32_t, 12> CalendarMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<float, CCurrentGameState::MaxGameSpeed + 1> SecondsPerDay = {2.0f, 1.0f, 0.5f, 0.2f, 0.001f};

int32_t ClampGameSpeed(int32_t speed)
{
    return speed < 0 ? 0 : speed > CCurrentGameState::MaxGameSpeed ? CCurrentGameState::MaxGameSpeed : speed;
}

}  // namespace

int64_t CCurrentGameState::GetDayNumber(CDate date)
{
    return (int64_t(date.GetHours()) - CDate::YearZero) / CDate::HoursPerDay;
}

CCurrentGameState* CCurrentGameState::AccessInstance()
{
    return CurrentGameState;
}

CCurrentGameState& CCurrentGameState::Create()
{
    Destroy();
    CurrentGameState = new CCurrentGameState;
    return *CurrentGameState;
}

void CCurrentGameState::Destroy()
{
    if (CurrentGameState == nullptr)
        return;
    CurrentGameState->Clear(true);
    delete CurrentGameState;
    CurrentGameState = nullptr;
}

CCurrentGameState::CCurrentGameState()
    : m_HumanPlayers(std::make_unique<CHumanPlayerList>()), m_DefaultHumanPlayer(std::make_unique<CHumanPlayer>()),
      m_PlayerCharacter(&GetNullCharacter()), m_Control(std::make_unique<SControl>()),
      m_Registers(std::make_unique<SRegisters>()), m_RandomRecord(2, 0),
      m_RecordPools(std::make_unique<CRecordPools>()), m_CharacterManager(std::make_unique<CCharacterManager>()),
      m_GameRules(std::make_unique<CGameRules>())
{
}

CCurrentGameState::~CCurrentGameState() = default;

void CCurrentGameState::Init()
{
    m_Interface = nullptr;
    m_LoadedFromSave = false;
    m_GameRunning = false;
    Clear(false);
    LoadRegionColours();
    m_Initialised = true;
}

void CCurrentGameState::SetUpWorld()
{
    m_GameRules->Reset();
    ReligionDatabase::Instance().ResetForNewGame();
    m_WorldSetUp = true;
}

void CCurrentGameState::Clear(bool teardown)
{
    m_TearingDown = teardown;
    m_Clearing = true;
    m_LoadedFromSave = false;
    // The next world is no save of that version until a save says so.
    m_LoadingSaveVersion.clear();
    m_RelationsCheck = false;
    m_ClockAccumulator = 0.0f;
    m_GameSpeed = 0;
    m_Registers->regionColours.clear();
    m_Registers->endedWarNames.clear();
    // The date stays; whoever sets the next campaign's date recomputes the calendar.
    m_Year = m_DaysInMonth = m_DayOfMonth = m_DayOfYear = m_Month = m_DayCount = 0;
    m_Registers->activeWars.clear();
    m_Registers->wonderRecords.clear();
    m_RecordPools->GetBloodlines().RemoveAll();
    m_RecordPools->GetWonderUpgrades().RemoveAll();
    m_RecordPools->GetWonders().RemoveAll();
    for (auto& [id, ai] : m_Control->ai)
        ai->GetCharacter().SetAI(nullptr);
    m_Control->ai.clear();
    m_Control->retired.clear();
    ClearPlayerEvents();
    m_Registers->tooltipTargets.clear();
    m_Registers->coalitions.clear();
    m_CharacterManager->Clear();
    m_LastPlayerEventId = 0;
    m_CachedHeir = nullptr;
    m_VassalTitlesChanged = false;
    // Identities of the old campaign's units must not find the new campaign's.
    m_Registers->unitDeletions.clear();
    m_Clearing = false;
    m_Registers->characterHistory.clear();
    ResetRecordPools();
    m_GameRules->Reset();
    m_Registers->pendingBloodlines.clear();
    m_Registers->worldFlags = CFlagSet();
    m_Registers->worldScriptStore.Clear();
    m_TearingDown = false;
}

void CCurrentGameState::SetDate(CDate date)
{
    m_Date = date;
    ComputeCalendar();
}

void CCurrentGameState::ComputeCalendar()
{
    const int32_t days = int32_t(GetDayNumber(m_Date));
    m_Year = m_Date.GetYear();
    m_DayOfYear = days - m_Year * CDate::DaysPerYear;
    m_Month = m_Date.GetMonth();
    m_DayOfMonth = m_Date.GetDay();
    m_DaysInMonth = CalendarMonthLengths[size_t(m_Month)];
    m_DayCount = days;
}

float CCurrentGameState::GetSecondsPerDay(int32_t speed)
{
    return SecondsPerDay[size_t(ClampGameSpeed(speed))];
}

void CCurrentGameState::SetGameSpeed(int32_t speed)
{
    m_GameSpeed = ClampGameSpeed(speed);
}

void CCurrentGameState::AdvanceClock(float seconds)
{
    m_ClockAccumulator += seconds;
    if (m_DayInProgress || m_ClockAccumulator < GetSecondsPerDay(m_GameSpeed))
        return;
    // Days come from the host's commands; elsewhere the time only adds up.
    CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr;
    if (session == nullptr || !session->IsHost())
        return;
    m_ClockAccumulator = 0.0f;
    session->PostCommand(new CDailyTickCommand(m_RandomRecord));
}

void CCurrentGameState::DailyTick()
{
    m_DayInProgress = true;
    m_LastResponsiveFrame = GetPlatformTime();
    RunDeathSweep();
    const int32_t oldMonth = m_Date.GetMonth();
    const int32_t oldYear = m_Date.GetYear();
    m_Date = CDate::FromHours(int32_t(uint32_t(m_Date.GetHours()) + uint32_t(CDate::HoursPerDay)));
    ReportDayToRandomLog();
    if (CSession* session = m_Interface != nullptr ? m_Interface->GetSession() : nullptr)
        session->PostCommand(new CClientPingCommand(m_Date, GetLocalPlayer().GetMachineId()));
    if (m_Ironman && !m_Bronzeman && m_Interface != nullptr)
        m_Interface->CountDownDaily();
    ComputeCalendar();

    DailyUpdate();
    if (m_Month != oldMonth) {
        MonthlyUpdate();
        if (m_Interface != nullptr)
            m_Interface->OnNewMonth();
    }
    if (m_Year != oldYear) {
        YearlyUpdate();
        if (m_Interface != nullptr)
            m_Interface->OnNewYear();
    }
    DeleteQueuedUnits();
    m_DayInProgress = false;
}

void CCurrentGameState::ReportDayToRandomLog()
{
    const int64_t start = GetDayNumber(m_StartDate);
    const int64_t today = GetDayNumber(m_Date);
    CRandomLog& log = CRandomLog::Instance();
    log.BeginDay(uint32_t(std::max<int64_t>(today - start, 0)));
    const int32_t local = GetLocalPlayer().GetMachineId();
    int64_t oldest = today;
    for (const std::unique_ptr<CHumanPlayer>& player : *m_HumanPlayers) {
        if (player->GetMachineId() != local)
            oldest = std::min(oldest, GetDayNumber(player->GetLastPingDate()));
    }
    log.DiscardDaysBefore(uint32_t(std::max<int64_t>(oldest - start - 10, 0)));
}

void CCurrentGameState::ResetWorld()
{
    m_ResettingWorld = true;
    // The provinces first, while the baronies their holdings name still stand: a load or a new game
    // builds the holdings again, and those of the campaign before must not stay beside them.
    if (CMap* map = CMap::AccessInstance()) {
        for (const std::unique_ptr<CProvince>& province : map->GetProvinces())
            province->Reset();
    }
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.ResetAllTitles();
    titles.RemoveCreatedTitles();
    CDynastyDatabase::Instance().ResetForNewGame();
    CCultureDatabase::Instance().ResetNames();
    m_ResettingWorld = false;
}

void CCurrentGameState::RunDeathSweep()
{
    if (!m_DeathSweepRequested)
        return;
    m_DeathSweepRequested = false;
    // The order of the character list, the same on every peer; a death may add characters to it.
    const std::vector<CCharacter*> characters = m_CharacterManager->GetCharacters();
    for (size_t index = 0; index < characters.size(); ++index) {
        if (index % 100 == 0)
            PumpFrame(false);
        CCharacter& character = *characters[index];
        const CCharRulerData* ruler = character.GetRulerData();
        if (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0)
            continue;
        character.OnDeath(false, true, character.GetDeathCause(), character.GetKillerId(), true, true);
    }
}

void CCurrentGameState::ResetRecordPools()
{
    m_RecordPools.reset();
    m_RecordPools = std::make_unique<CRecordPools>();
}

void CCurrentGameState::UpdateSocietiesMonthly()
{
    m_RecordPools->GetSocieties().ForEach([](CSociety& society) { society.UpdateMonthly(); });
}

void CCurrentGameState::UpdateOffmapPowersDaily()
{
    m_RecordPools->GetOffmapPowers().ForEach([](COffmapPower& power) { power.UpdateDaily(); });
}

CDate CCurrentGameState::GetWorldDate()
{
    const CCurrentGameState* state = AccessInstance();
    return state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
}

const CDate& CCurrentGameState::GetCurrentDate() const
{
    const CHistory* history = CHistory::GetInstance();
    return history != nullptr && history->IsRunning() ? history->GetDate() : m_Date;
}
