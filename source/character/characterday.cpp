// A character's day: the work of the parallel passes (figures, demesne, private caches, clean-up, script
// triggers, private update, relations), the serial day, and the small realm caches they keep.
//
// The steps of subsystems still to come (triggered modifiers, demesne limits and checks, the military
// plan, ambitions, plots, events, the monthly AI work) are noted in the work record until they exist.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/character_manager/charactermanager.h"
#include "source/characterinteraction/characterinteraction.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/workrecord.h"
#include "source/government/government.h"
#include "source/modifier/modifierentry.h"
#include "source/orvelidler/orvelidler.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"

namespace {

constexpr int32_t CharacterDayRandomTableSize = 1000;
constexpr int32_t CharacterDayMonthsPerYear = 12;
constexpr int32_t CharacterDayMonthLengths[CharacterDayMonthsPerYear] = {31, 28, 31, 30, 31, 30,
                                                                         31, 31, 30, 31, 30, 31};

// The calendar of the world's day as the character passes read it.
struct SCharacterDayCalendar
{
    CDate today;
    int32_t year;
    int32_t month;
    int32_t dayOfMonth;
    int32_t dayOfYear;
    int32_t daysInMonth;
    // Days since 1 January of year 0.
    int64_t dayCount;
};

SCharacterDayCalendar CharacterDayCalendar()
{
    if (const CCurrentGameState* state = CCurrentGameState::AccessInstance())
        return {CCharacter::Today(),   state->GetYear(),        state->GetMonth(),   state->GetDayOfMonth(),
                state->GetDayOfYear(), state->GetDaysInMonth(), state->GetDayCount()};
    const CDate today = CCharacter::Today();
    const int32_t days = (today.GetHours() - CDate::YearZero) / CDate::HoursPerDay;
    return {today,
            today.GetYear(),
            today.GetMonth(),
            today.GetDay(),
            days - today.GetYear() * CDate::DaysPerYear,
            CharacterDayMonthLengths[size_t(today.GetMonth())],
            days};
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

// Five steps above the liege at most when the top liege is cached.
constexpr int32_t CharacterDayTopLiegeSteps = 5;
// AI answers come 3 to 16 days after the offer.
constexpr int32_t CharacterDayAnswerDelayBase = 3;
constexpr int32_t CharacterDayAnswerDelaySpread = 14;

// Only the host decides for the AI; its decisions reach the other peers as commands.
bool CharacterDayIsHost(const CCurrentGameState* state)
{
    const COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
    const CSession* session = view != nullptr ? view->GetSession() : nullptr;
    return session != nullptr && session->IsHost();
}

// No dead mark and alive by the dates.
bool CharacterDayAlive(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0) && character.IsAliveNow();
}

// The work the parallel passes left, each bit cleared before its work runs.
void CharacterDayPendingWork(CCharacter& character, bool host)
{
    CCharRulerData& ruler = *character.GetRulerData();
    const uint32_t id = character.GetId();
    auto take = [&ruler](uint8_t bit) {
        const bool set = (ruler.m_Flags3 & bit) != 0;
        ruler.m_Flags3 &= uint8_t(~bit);
        return set;
    };
    if (take(PENDING_FOCUS_INVALID))
        WorkRecord::Note("abort_focus", id);
    if (take(PENDING_OBJECTIVE_ABORTED))
        WorkRecord::Note("abort_ambition", id);
    else if (take(PENDING_OBJECTIVE_ACHIEVED))
        WorkRecord::Note("ambition_achieved", id);
    if (take(PENDING_PLOT_ABORTED))
        WorkRecord::Note("abort_plot", id);
    else if (take(PENDING_PLOT_SUCCEEDED))
        WorkRecord::Note("plot_succeeded", id);
    else if (host && (ruler.m_Flags2 & RULER2_HUMAN) != 0 && (ruler.m_Flags4 & RULER4_REFRESH_PLOT_BACKERS) != 0)
        WorkRecord::Note("plot_backers", id);
    if (take(PENDING_FACTION_CHECK))
        WorkRecord::Note("update_factions", id);
    if (take(PENDING_JOBS_CHECK))
        WorkRecord::Note("update_job_titles", id);
}

// Fires the lists the passes queued, in order; every list that fired is followed by one draw that seeds
// the character's scope afresh.
void CharacterDayFireEvents(CCharacter& character)
{
    CCharRulerData& ruler = *character.GetRulerData();
    const std::vector<const char*> pending = std::move(ruler.m_PendingEvents);
    ruler.m_PendingEvents.clear();
    for (const char* onAction : pending) {
        if (!OnAction::Fire(onAction, character, nullptr, nullptr))
            continue;
        const int32_t seed = GetSyncRandom();
        CCharRulerData* after = character.GetRulerData();
        if (after == nullptr)
            return;
        std::fill(std::begin(after->m_EventSeeds), std::end(after->m_EventSeeds), seed);
    }
    WorkRecord::Note("delayed_events", character.GetId());
}

// Coming of age and adolescence on the birthday.
void CharacterDayBirthday(CCharacter& character, const SCharacterDayCalendar& calendar)
{
    CCharRulerData& ruler = *character.GetRulerData();
    if (ruler.m_BirthDay != calendar.dayOfMonth || ruler.m_BirthMonth != calendar.month)
        return;
    const int32_t adulthood = CCharacter::GetAdulthoodAge(character.IsFemale());
    const int32_t age = character.GetAge();
    const char* onAction = age == adulthood                              ? "on_adulthood"
                           : age == NDefines::NCharacter::AGE_ADOLESCENT ? "on_adolescence"
                                                                         : nullptr;
    if (onAction != nullptr && OnAction::Exists(onAction)) {
        const int32_t seed = GetSyncRandom();
        std::fill(std::begin(ruler.m_EventSeeds), std::end(ruler.m_EventSeeds), seed);
        // The reaction to coming of age sees the child it still is.
        if (age == adulthood)
            character.SetAge(age - 1);
        OnAction::Fire(onAction, character, nullptr, nullptr);
        character.SetAge(age);
        character.SetChanged(true);
    }
    CCharRulerData* after = character.GetRulerData();
    if (age == adulthood && after != nullptr && !after->m_Guardian->IsValid())
        WorkRecord::Note("court_without_guardian", character.GetId());
}

// A ruler left without the land its titles need becomes unlanded, its vassals offered to keep it landed;
// one that lives on still owing that and still holding a real first title dies.
void CharacterDayLoseLand(CCharacter& character)
{
    const std::vector<CCharacter*> vassals = character.GetDemesne().GetDirectVassals();
    character.OnBecomeUnlanded(&vassals, nullptr, false, nullptr);
    if (CharacterDayAlive(character) && character.ShouldBecomeUnlanded() && character.GetPrimaryTitle().IsValid())
        character.OnDeath(false, true, KW_death_natural, 0, true, true);
}

// The day of a landed character's realm.
void CharacterDayLanded(CCharacter& character, const SCharacterDayCalendar& calendar)
{
    const uint32_t id = character.GetId();
    const CGovernment& government = character.GetGovernment();
    if (government.IsTheocracy() && !character.GetReligion().GetSetting(RELIGION_SETTING_priests_can_marry)) {
        while (!character.GetSpouses().empty())
            CCharacter::DivorceWithOnAction(character, *character.GetSpouses().back());
    }
    if (character.HasFamilyPalace()) {
        if (!government.IsMerchantRepublic())
            character.UpdateGovernment();
        WorkRecord::Note("patrician_check", id);
        character.GetPrimaryTitle().GetHolding().DailyUpdate(calendar.today);
    }
    WorkRecord::Note("investiture_candidate", id);
    WorkRecord::Note("regency_check", id);
    // A succession recalculation deferred to this day.
    CDemesne& demesne = character.EnsureDemesne();
    if (demesne.IsRealmUpdatePending())
        demesne.UpdateRealm(SUCCESSION_NONE, false, false);
    WorkRecord::Note("unit_upkeep", id);
}

// The realm block's day; false when the character's day ends here.
bool CharacterDayRealm(CCharacter& character, const SCharacterDayCalendar& calendar)
{
    CCharRulerData& ruler = *character.GetRulerData();
    CCharRealmBlock& block = *ruler.m_RealmBlock;
    const CDemesne& demesne = *block.m_Demesne;
    const uint32_t id = character.GetId();
    if (demesne.GetTitles().empty() && demesne.GetHoldings().empty()) {
        // Nothing is left of the realm: the character lives on at a court.
        WorkRecord::Note("leave_factions", id);
        if (&character.GetEmployer() == &character) {
            CCharacter& court = character.CheckExile(GetNullCharacter(), -1, 0);
            if (court.IsValid())
                character.SetEmployer(court);
        }
        if (&character.GetHost() == &character)
            CCharacter::AddToCourt(character, character.GetEmployer());
        ruler.m_RealmBlock.reset();
        return true;
    }
    WorkRecord::Note("opinion_days", id);

    CLandedTitle* first = &character.GetPrimaryTitle();
    if (first->IsValid()) {
        if (first->IsTemporary() && !character.HasAdventurerTitle() && (block.m_Flags & REALM_AT_WAR) == 0) {
            first->ChangeHolder(GetNullCharacter(), CHolderChange{});
            first->SetFlag(TITLE_FLAG_ACTIVE, false);
            if (character.ShouldBecomeUnlanded()) {
                CharacterDayLoseLand(character);
                return false;
            }
            first = &character.GetPrimaryTitle();
        }
        const CCharacter& liege = &character.GetLiege() == &character ? GetNullCharacter() : character.GetLiege();
        if (first->IsValid() && &first->GetLiege().GetHolder() != &liege)
            WorkRecord::Note("update_liege", id);
        if (!character.GetFirstCounty().IsValid()) {
            if (character.HasLandlessTitle(true)) {
                if (!character.GetDemesne().GetDirectVassals().empty())
                    WorkRecord::Note("hand_on_vassals", id);
            } else if (!character.HasFamilyPalace() || !character.GetGovernment().IsMerchantRepublic() ||
                       &character.GetLiege() == &character) {
                CharacterDayLoseLand(character);
                return false;
            }
        }
    }

    if (character.IsLanded())
        CharacterDayLanded(character, calendar);
    CCharRulerData* after = character.GetRulerData();
    if (after == nullptr)
        return false;
    CCharRealmBlock* kept = after->m_RealmBlock.get();
    if (kept == nullptr)
        return true;
    if (kept->m_Demesne->GetDesignatedHeir().IsValid())
        WorkRecord::Note("designated_heir_check", id);
    if ((kept->m_Flags2 & REALM2_GOVERNMENT_CHANGE_WANTED) != 0) {
        kept->m_Flags2 &= uint8_t(~REALM2_GOVERNMENT_CHANGE_WANTED);
        character.UpdateGovernment();
    }
    return true;
}

// A widow or widower at a court that is not the family's goes home to a living parent's court.
void CharacterDayWidowReturn(CCharacter& character)
{
    CCharacter& last = character.GetLatestSpouse(true);
    if (!last.IsValid() || CharacterDayAlive(last))
        return;
    const CCharRulerData& ruler = *character.GetRulerData();
    CCharacter& employer = character.GetEmployer();
    CCharacter& father = character.GetFather();
    CCharacter& mother = character.GetMother();
    if (character.GetBetrothed().IsValid() || !ruler.m_Unborn.empty() || character.IsImprisoned() ||
        (ruler.m_Flags1 & RULER1_IN_HIDING) != 0 || ruler.m_Incapacitated || &character.GetHost() != &employer ||
        &employer == &character || &employer == &father.GetEmployer() || &employer == &mother.GetEmployer() ||
        ruler.m_ConsortOf->IsValid())
        return;
    for (const CCharacter* child : character.GetChildren()) {
        if (CharacterDayAlive(*child) && child->IsLanded() &&
            (&child->GetFather() == &last || &child->GetMother() == &last))
            return;
    }
    CCharacter* target = &GetNullCharacter();
    if (father.IsValid() && CharacterDayAlive(father) && &father.GetEmployer() != &employer)
        target = &father.GetEmployer();
    else if (mother.IsValid() && CharacterDayAlive(mother) && &mother.GetEmployer() != &employer && mother.IsLanded())
        target = &mother.GetEmployer();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (target->IsValid() && target->IsRuler() && state != nullptr)
        state->GetCharacterManager().MoveToCourt(character, *target, character, false, false, false, false, false);
}

// When the AI answers an offer that came today: 3 to 16 days from the world's own generator; within the
// month a courtier answers on its next active day, a ruler after the delay; a delay that would cross the
// month end makes the answer due on the first of the next month.
int32_t CharacterDayAnswerDue(const CCharacter& character, const SCharacterDayCalendar& calendar, int32_t due)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    uint32_t unused = 0;
    uint32_t& seed = state != nullptr ? state->AccessGameRandomSeed() : unused;
    const int32_t delay = GameRandom(seed) % CharacterDayAnswerDelaySpread + CharacterDayAnswerDelayBase;
    const int32_t today = calendar.today.GetHours();
    if (calendar.dayOfMonth + delay >= calendar.daysInMonth)
        return today + CDate::HoursPerDay * (calendar.daysInMonth - calendar.dayOfMonth);
    if (character.GetRealmBlock() != nullptr)
        return due + CDate::HoursPerDay * delay;
    int64_t days = (int64_t(character.GetId()) - calendar.dayCount) % 8;
    if (days <= 0)
        days += 8;
    return due + CDate::HoursPerDay * int32_t(days);
}

// The offers waiting for the character: a withdrawn offer is refused at once; on the host the AI decides
// the others and answers when they are due.
void CharacterDayAnswerOffers(CCharacter& character, const CCurrentGameState* state,
                              const SCharacterDayCalendar& calendar)
{
    CCharRulerData& ruler = *character.GetRulerData();
    std::vector<SInteractionOffer>& offers = ruler.m_InteractionOffers;
    const bool aiAnswers = CharacterDayIsHost(state) && &character != &CCurrentGameState::GetLocalCharacter() &&
                           (ruler.m_Flags2 & RULER2_HUMAN) == 0;
    const int32_t now = calendar.today.GetHours();
    for (size_t index = 0; index < offers.size(); ++index) {
        SInteractionOffer& offer = offers[index];
        if (!offer.interaction->IsValid(true)) {
            // The refusal goes out and the offer is gone; a refused first offer ends the day's pass.
            offer.interaction->SetAnswerState(INTERACTION_ANSWER_DECLINED);
            offer.interaction->Send();
            offers.erase(offers.begin() + std::ptrdiff_t(index));
            if (index == 0)
                return;
            --index;
            continue;
        }
        if (!aiAnswers || offer.sent)
            continue;
        bool answerNow = false;
        if (offer.dueHours == 0) {
            offer.accept = character.GetAiInteractionAnswer(*offer.interaction);
            offer.dueHours = now;
            if (offer.interaction->AnswersAtOnce())
                answerNow = true;
            else
                offer.dueHours = CharacterDayAnswerDue(character, calendar, offer.dueHours);
        } else if (offer.dueHours <= now) {
            answerNow = true;
        }
        if (answerNow) {
            offer.interaction->SetAnswerState(offer.accept ? INTERACTION_ANSWER_ACCEPTED : INTERACTION_ANSWER_DECLINED);
            offer.interaction->Send();
            offer.sent = true;
        }
    }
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
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr)
        state->RunDeathSweep();
    if (m_RulerData == nullptr)
        return;
    const uint32_t id = GetId();
    WorkRecord::Note("character_serial_day", id);
    const SCharacterDayCalendar calendar = CharacterDayCalendar();

    // Relations the day asked to re-announce.
    if ((m_RulerData->m_Flags4 & RULER4_REFRESH_RELATIONS) != 0) {
        m_RulerData->m_Flags4 &= uint8_t(~RULER4_REFRESH_RELATIONS);
        WorkRecord::Note("refresh_relations", id);
    }
    CharacterDayPendingWork(*this, CharacterDayIsHost(state));

    // A consort bond that no longer fits ends.
    CCharacter& keeper = *m_RulerData->m_ConsortOf;
    if (keeper.IsValid() &&
        (IsLanded() || &GetEmployer() != &keeper.GetEmployer() || keeper.GetMarriageDemand(true) < 1))
        keeper.RemoveConsort(*this);

    // Prison and court.
    if (IsImprisoned() && m_Employer == m_Host && IsLanded()) {
        Imprison(false, true);
    } else if (m_Host != m_Employer && !HasValidJob() && (m_RulerData->m_Flags4 & RULER4_FORCED_TO_HOST) == 0 &&
               !(m_RulerData->m_Guardian->IsValid() && &m_RulerData->m_Guardian->GetHost() == m_Host)) {
        AddToCourt(*this, *m_Employer);
    }

    const bool monthlyDay = calendar.dayOfMonth == m_RulerData->m_MonthlyDay;
    if (monthlyDay)
        WorkRecord::Note("pulse_effects", id);
    CharacterDayFireEvents(*this);
    if (m_RulerData == nullptr)
        return;
    CharacterDayBirthday(*this, calendar);

    // Courtiers come to the rest of their day on one day in eight, spread by id, and on their monthly day.
    if (!monthlyDay && GetRealmBlock() == nullptr &&
        CharacterDayMod(calendar.dayCount, 8) != CharacterDayMod(int64_t(id), 8))
        return;

    WorkRecord::Note("artifact_states", id);
    if (!m_RulerData->m_Unborn.empty())
        UpdatePregnancy();
    if (m_RulerData == nullptr)
        return;
    if (m_RulerData->m_Guardian->IsValid() && !CharacterDayAlive(*m_RulerData->m_Guardian))
        SetGuardian(GetNullCharacter());

    if (GetRealmBlock() != nullptr && !CharacterDayRealm(*this, calendar))
        return;
    CharacterDayWidowReturn(*this);

    if (CharacterDayIsHost(state) && GetRealmBlock() != nullptr && AreAIDecisionsPending()) {
        SetAIDecisionsPending(false);
        WorkRecord::Note("ai_decisions", id);
    }
    WorkRecord::Note("plot_backer_check", id);
    CharacterDayAnswerOffers(*this, state, calendar);

    // A court whose head no longer rules cannot keep the character.
    if (!m_Employer->IsRuler()) {
        if (IsRuler()) {
            SetEmployer(*this);
        } else {
            if (CharacterDayAlive(*this)) {
                CCharacter& court = CheckExile(GetNullCharacter(), -1, 0);
                if (court.IsValid() && state != nullptr)
                    state->GetCharacterManager().MoveToCourt(*this, court, court, false, false, false, false, true);
            } else {
                SetLiege(*this);
                SetEmployer(*this);
                SetHost(*this);
            }
            if (!m_Employer->IsRuler() && CharacterDayAlive(*this))
                OnDeath(false, true, KW_death_natural, 0, true, true);
            return;
        }
    }

    CCharacter& guardian = *m_RulerData->m_Guardian;
    if (guardian.IsValid() && GetAge() >= GetAdulthoodAge(IsFemale())) {
        AddOpinionModifier(guardian, "opinion_mentor", 1);
        SetGuardian(GetNullCharacter());
    }
    if (m_Changed != 0)
        WorkRecord::Note("title_standing", id);

    if (monthlyDay) {
        MonthlyUpdate();
        if (m_RulerData == nullptr)
            return;
        if (CharacterDayAlive(*this))
            MonthlyUpkeep();
        if (m_RulerData == nullptr)
            return;
        if (IsLanded())
            WorkRecord::Note("demesne_monthly_check", id);
        if (CharacterDayMod(id, CharacterDayMonthsPerYear) == calendar.month)
            SetYearlyRealmFlag();
    }
    if ((IsRuler() || HasValidJob() || !m_RulerData->m_MinorTitles.empty()) &&
        calendar.dayOfMonth == GetMonthlyWorkDay())
        WorkRecord::Note("monthly_income", id);

    if (IsCommanding() && IsInSeclusion())
        ClearCommand();
    if (IsLanded()) {
        EnsureRealmBlock();
        WorkRecord::Note("landed_upkeep", id);
    }

    // The top liege, cached for the day: at most five steps above the liege.
    CCharacter* top = m_Liege;
    for (int32_t step = 0; step < CharacterDayTopLiegeSteps && &top->GetLiege() != top; ++step)
        top = &top->GetLiege();
    m_RulerData->m_CachedTopLiege = top->IsValid() ? top : nullptr;
    if (m_PlayerData != nullptr)
        WorkRecord::Note("player_day", id);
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
