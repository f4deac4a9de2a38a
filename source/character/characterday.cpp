// A character's day: the work of the parallel passes (figures, demesne, private caches, clean-up, script
// triggers, private update, relations), the serial day, and the small realm caches they keep.
//
// The steps of subsystems still to come (triggered modifiers, demesne limits and checks, the military
// plan, ambitions, plots, events, the monthly AI work) are noted in the work record until they exist.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/workrecord.h"
#include "source/government/government.h"
#include "source/modifier/modifierentry.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"

namespace {

constexpr int32_t CharacterDayRandomTableSize = 1000;
constexpr int32_t CharacterDayMonthsPerYear = 12;

// The calendar of the world's day as the character passes read it.
struct SCharacterDayCalendar
{
    CDate today;
    int32_t year;
    int32_t month;
    int32_t dayOfMonth;
    int32_t dayOfYear;
};

SCharacterDayCalendar CharacterDayCalendar()
{
    if (const CCurrentGameState* state = CCurrentGameState::AccessInstance())
        return {CCharacter::Today(), state->GetYear(), state->GetMonth(), state->GetDayOfMonth(),
                state->GetDayOfYear()};
    const CDate today = CCharacter::Today();
    const int32_t days = (today.GetHours() - CDate::YearZero) / CDate::HoursPerDay;
    return {today, today.GetYear(), today.GetMonth(), today.GetDay(), days - today.GetYear() * CDate::DaysPerYear};
}

int32_t CharacterDayTableValue(const int32_t* values, uint32_t id, int32_t offset)
{
    return values != nullptr ? values[(int64_t(id) + offset) % CharacterDayRandomTableSize] : 0;
}

// Remainder with the sign of the dividend, on 64 bits so that no sum overflows.
int64_t CharacterDayMod(int64_t value, int64_t divisor)
{
    return value % divisor;
}

// The pulses of the monthly day, in the order they are queued, each with its offset into the table.
struct SCharacterPulse
{
    const char* onAction;
    int32_t offset;
};

enum ECharacterPulse : int32_t
{
    PULSE_YEARLY,
    PULSE_FOCUS,
    PULSE_YEARLY_CHILDHOOD,
    PULSE_CHILDHOOD,
    PULSE_BI_YEARLY,
    PULSE_SOCIETY_BI_YEARLY,
    PULSE_FIVE_YEAR,
    PULSE_DECADE,
    PULSE_COUNT,
};

constexpr SCharacterPulse CharacterPulses[PULSE_COUNT] = {
    {"on_yearly_pulse", 5349},    {"on_focus_pulse", 5355},     {"on_yearly_childhood_pulse", 5364},
    {"on_childhood_pulse", 5373}, {"on_bi_yearly_pulse", 5384}, {"on_society_bi_yearly_pulse", 5396},
    {"on_five_year_pulse", 5409}, {"on_decade_pulse", 5420},
};

// Whether the pulse's condition and month rule hold for the character this month.
bool CharacterPulseDue(const CCharacter& character, const CCharRulerData& ruler, int32_t pulse,
                       const SCharacterDayCalendar& calendar)
{
    const int64_t id = character.GetId();
    const int64_t year = calendar.year;
    const int64_t month = calendar.month;
    const int32_t age = character.GetAge();
    const bool child =
        age >= NDefines::NCharacter::AGE_CHILDHOOD_PULSE && age < CCharacter::GetAdulthoodAge(character.IsFemale());
    switch (pulse) {
    case PULSE_YEARLY:
        return CharacterDayMod(id + year, CharacterDayMonthsPerYear) == month;
    case PULSE_FOCUS:
        return (ruler.m_Flags1 & RULER1_ACTIVE_RULER) != 0 &&
               CharacterDayMod(id + year + 6, CharacterDayMonthsPerYear) == month;
    case PULSE_YEARLY_CHILDHOOD:
        return child &&
               CharacterDayMod(int64_t(character.GetFather().GetId()) + id + year, CharacterDayMonthsPerYear) == month;
    case PULSE_CHILDHOOD:
        return child && age % 2 == 0 && CharacterDayMod(ruler.m_BirthMonth + 6, CharacterDayMonthsPerYear) == month;
    case PULSE_BI_YEARLY:
        return CharacterDayMod(year, 2) == id % 2 && CharacterDayMod(year + id + 6, CharacterDayMonthsPerYear) == month;
    case PULSE_SOCIETY_BI_YEARLY:
        return ruler.m_Society >= 0 && CharacterDayMod(year, 2) == (id + 1) % 2 &&
               CharacterDayMod(year + id + 8, CharacterDayMonthsPerYear) == month;
    case PULSE_FIVE_YEAR:
        return CharacterDayMod(year, 5) == id % 5 &&
               CharacterDayMod(id + int64_t(character.GetMother().GetId()) + year, CharacterDayMonthsPerYear) == month;
    case PULSE_DECADE:
        return CharacterDayMod(year, 10) == id % 10 &&
               CharacterDayMod(year + id + 3, CharacterDayMonthsPerYear) == month;
    default:
        return false;
    }
}

// The childhood pulse becomes the adolescence pulse from the adolescent age on.
const char* CharacterPulseName(const CCharacter& character, int32_t pulse)
{
    if (pulse == PULSE_CHILDHOOD && character.GetAge() >= NDefines::NCharacter::AGE_ADOLESCENT)
        return "on_adolescence_pulse";
    return CharacterPulses[pulse].onAction;
}

int32_t CharacterDayAbsoluteMonth(CDate date)
{
    return date.GetYear() * CharacterDayMonthsPerYear + date.GetMonth();
}

}  // namespace

void CCharacter::UpdateRulerFigures()
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    WorkRecord::Note("ruler_figures", GetId());
    if (CharacterDayCalendar().dayOfMonth == m_RulerData->m_MonthlyDay)
        CacheRealmHoldingValue();
}

void CCharacter::UpdateDemesneIfDue()
{
    if (GetRealmBlock() == nullptr)
        return;
    if (CharacterDayCalendar().dayOfMonth == m_RulerData->m_MonthlyDay)
        WorkRecord::Note("demesne_recalculation", GetId());
}

void CCharacter::UpdatePrivateCaches(const int32_t* /*values*/)
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    const SCharacterDayCalendar calendar = CharacterDayCalendar();
    const bool monthlyDay = calendar.dayOfMonth == ruler.m_MonthlyDay;
    CCharRealmBlock* block = ruler.m_RealmBlock.get();
    if (block != nullptr && calendar.dayOfMonth == GetMonthlyWorkDay())
        WorkRecord::Note("monthly_realm_check", GetId());

    // Attributes taken over from a reincarnated forebear, else from the guardian.
    const CCharacter* source = ruler.m_Reincarnation->IsValid() ? ruler.m_Reincarnation
                               : ruler.m_Guardian->IsValid()    ? ruler.m_Guardian
                                                                : nullptr;
    if (source != nullptr && source != this) {
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
            ruler.m_InheritedAttributes.SetClamped(attribute, source->GetNaturalAttribute(attribute));
    }

    if (!monthlyDay) {
        if (block != nullptr && (block->m_Flags & REALM_STRENGTH_STALE) != 0)
            RefreshRealmStrength(false);
    } else {
        WorkRecord::Note("monthly_private_work", GetId());
    }
}

void CCharacter::DailyCleanup()
{
    if (m_RulerData == nullptr)
        return;
    RemoveExpiredModifiers(CharacterDayCalendar().today, *m_RulerData);
    if (CharacterDayCalendar().dayOfMonth == m_RulerData->m_MonthlyDay)
        RebuildFriendAndRivalLists();
    UpdateOpinionRecords();
}

void CCharacter::RemoveExpiredModifiers(CDate today, CCharRulerData& ruler)
{
    std::vector<std::unique_ptr<CModifierEntry>>& entries = ruler.m_DatedModifiers;
    for (size_t index = entries.size(); index-- > 0;) {
        const CDate expiry = entries[index]->GetExpiry();
        // 1.1.1 is what a modifier added for good carries, so it and every earlier date never expire.
        if (expiry.GetHours() <= Date_1_1_1.GetHours() || today.GetHours() <= expiry.GetHours())
            continue;
        const bool changesTotals = !entries[index]->GetModifier().IsEmpty();
        std::swap(entries[index], entries.back());
        entries.pop_back();
        if (changesTotals) {
            ruler.m_Flags2 |= RULER2_MODIFIERS_DIRTY;
            m_Changed = 1;
        }
    }
}

void CCharacter::DailyScriptTriggers(const int32_t* values)
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    const SCharacterDayCalendar calendar = CharacterDayCalendar();
    const bool monthlyDay = calendar.dayOfMonth == ruler.m_MonthlyDay;
    const uint32_t id = GetId();
    if (monthlyDay)
        WorkRecord::Note("monthly_script_triggers", id);

    // No ambition, plot, focus, faction or action asks for work yet; the job check keeps its bit between
    // its monthly runs.
    ruler.m_Flags3 = monthlyDay ? uint8_t(0) : uint8_t(ruler.m_Flags3 & PENDING_JOBS_CHECK);

    const bool landed = IsLanded();
    const int32_t period =
        landed ? NDefines::NEngine::EVENT_PROCESS_OFFSET : NDefines::NEngine::COURTIER_EVENT_PROCESS_OFFSET;
    const int32_t offset = landed ? ruler.m_EventSpreadA : ruler.m_EventSpreadB;
    if (period > 0 && calendar.dayOfYear % period == offset)
        WorkRecord::Note("mean_time_events", id);

    if (!monthlyDay)
        return;
    for (int32_t pulse = 0; pulse < PULSE_COUNT; ++pulse) {
        if (!CharacterPulseDue(*this, ruler, pulse, calendar))
            continue;
        const int32_t seed = CharacterDayTableValue(values, id, CharacterPulses[pulse].offset);
        std::fill(std::begin(ruler.m_EventSeeds), std::end(ruler.m_EventSeeds), seed);
        ruler.m_PendingEvents.push_back(CharacterPulseName(*this, pulse));
    }
}

void CCharacter::DailyPrivateUpdate(const int32_t* /*values*/)
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    const SCharacterDayCalendar calendar = CharacterDayCalendar();
    const uint32_t id = GetId();
    if (!IsImmortal())
        UpdateAge();

    if (ruler.m_BirthDay == calendar.dayOfMonth && ruler.m_BirthMonth == calendar.month &&
        GetAge() <= GetAdulthoodAge(IsFemale()))
        WorkRecord::Note("grow_child_attributes", id);

    if (ruler.m_PendingWarTarget != nullptr && ruler.m_PendingWarTarget->IsValid()) {
        ruler.m_WarTarget = ruler.m_PendingWarTarget;
        ruler.m_PendingWarTarget = nullptr;
    }
    if ((ruler.m_Flags3 & PENDING_ACTION_INVALID) != 0) {
        ruler.m_JobAction = nullptr;
        ruler.m_ActionLocation = 0;
    }
    if (calendar.dayOfMonth == ruler.m_MonthlyDay)
        WorkRecord::Note("monthly_money_check", id);

    if (m_Nickname == &GetNullNickname() && ruler.m_RealmBlock != nullptr && GetPrimaryTitle().GetTier() >= 3 &&
        uint32_t(calendar.dayOfYear) == (id + 1) % uint32_t(CDate::DaysPerYear))
        WorkRecord::Note("nickname_draw", id);
}

void CCharacter::UpdateRelationsDaily()
{
    if (GetRealmBlock() != nullptr)
        WorkRecord::Note("relation_step", GetId());
}

void CCharacter::DailyUpdate()
{
    if (m_RulerData == nullptr)
        return;
    WorkRecord::Note("character_serial_day", GetId());
    // A succession recalculation deferred to this day.
    if (GetRealmBlock() != nullptr && GetDemesne().IsRealmUpdatePending())
        EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
    // Fired in the order the passes queued them; the list is taken first, as firing may queue more.
    std::vector<const char*> pending = std::move(m_RulerData->m_PendingEvents);
    m_RulerData->m_PendingEvents.clear();
    for (const char* onAction : pending)
        OnAction::Fire(onAction, *this, nullptr, nullptr);

    // Births come every day to a ruler, to others on one day in eight and on their monthly day, so a
    // courtier's child may come up to a week late.
    const SCharacterDayCalendar calendar = CharacterDayCalendar();
    const bool monthlyDay = calendar.dayOfMonth == m_RulerData->m_MonthlyDay;
    const int64_t dayNumber = int64_t(calendar.today.GetHours()) / CDate::HoursPerDay;
    if (!m_RulerData->m_Unborn.empty() &&
        (GetRealmBlock() != nullptr || monthlyDay || CharacterDayMod(dayNumber, 8) == GetId() % 8))
        UpdatePregnancy();
    if (!monthlyDay)
        return;
    MonthlyUpdate();
    if (int32_t(GetId() % CharacterDayMonthsPerYear) == calendar.month)
        SetYearlyRealmFlag();
}

bool CCharacter::CanMoveCapital() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return false;
    if (m_Government->GetCapitalMoveDelay() <= 0)
        return (block->m_Flags & REALM_CAPITAL_MOVED) == 0;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const int32_t now = state != nullptr ? state->GetYear() * CharacterDayMonthsPerYear + state->GetMonth()
                                         : CharacterDayAbsoluteMonth(Today());
    return block->m_CapitalMoveMonth < 0 || now > block->m_CapitalMoveMonth;
}

void CCharacter::SetCapitalMoved()
{
    CCharRealmBlock& block = EnsureRealmBlock();
    block.m_Flags |= REALM_CAPITAL_MOVED;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const int32_t now = state != nullptr ? state->GetYear() * CharacterDayMonthsPerYear + state->GetMonth()
                                         : CharacterDayAbsoluteMonth(Today());
    block.m_CapitalMoveMonth = now + std::max(m_Government->GetCapitalMoveDelay(), 0);
}

int32_t CCharacter::FindExpiredFaction(int32_t kind) const
{
    const CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return -1;
    for (size_t index = 0; index < block->m_ExpiredFactions.size(); ++index) {
        if (block->m_ExpiredFactions[index].kind == kind)
            return int32_t(index);
    }
    return -1;
}

void CCharacter::SetFactionExpired(int32_t kind)
{
    const int32_t month = CharacterDayAbsoluteMonth(CCurrentGameState::GetWorldDate());
    CCharRealmBlock& block = EnsureRealmBlock();
    const int32_t index = FindExpiredFaction(kind);
    if (index >= 0)
        block.m_ExpiredFactions[size_t(index)].month = month;
    else
        block.m_ExpiredFactions.push_back({kind, month});
}

void CCharacter::CacheRealmHoldingValue()
{
    if (CCharRealmBlock* block = GetRealmBlock())
        block->m_HoldingValue = SumRealmHoldingValues();
}

void CCharacter::RefreshRealmStrength(bool first)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsTearingDown())
        return;
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    block->m_Flags &= uint8_t(~REALM_STRENGTH_STALE);
    int32_t* record = block->m_Strength[first ? 0 : 1];
    std::fill(record + 1, record + STRENGTH_COUNT, 0);
    record[STRENGTH_TROOPS] = GetRealmStrength(record + 1);
    block->m_Flags = first ? uint8_t(block->m_Flags & ~REALM_SECOND_STRENGTH_LAST)
                           : uint8_t(block->m_Flags | REALM_SECOND_STRENGTH_LAST);
}

CCharacter& CCharacter::GetHeir() const
{
    // Until the succession laws pick heirs, the eldest living child in birth order follows.
    for (CCharacter* child : m_Children) {
        if (child->IsValid() && child->IsAliveNow())
            return *child;
    }
    return GetNullCharacter();
}
