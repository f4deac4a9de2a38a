// CCharacter: who may be appointed commander by the player, and the automatic filling of free commander
// posts.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/coalition.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/script/scope.h"
#include "source/script/scriptedtriggerdatabase.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"

namespace {

CMinorTitle& CommanderTitle()
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    return const_cast<CMinorTitle&>(titles != nullptr ? titles->GetSpecialMinorTitle(MINOR_ROLE_COMMANDER)
                                                      : GetNullMinorTitle());
}

// The rating kind of a flank commander, by which appointments rank candidates.
constexpr int32_t CommanderFlankKind = 3;
// A martial skill from which a commander earns the bonus, and the bonus.
constexpr int32_t CommanderSkilledMartial = 8;
constexpr uint32_t CommanderSkillBonus = 5;
// The leader bonus values kept per commander before the special-troop ones.
constexpr size_t CommanderLeaderBonusCount = 30;

// The sum of the held titles' tiers times 100.
int32_t CommanderRankScore(const CCharacter& character)
{
    const std::vector<CLandedTitle*>& titles =
        character.GetDemesne().IsValid() ? character.GetDemesne().GetTitles() : character.GetOwnTitles();
    int32_t score = 0;
    for (const CLandedTitle* title : titles)
        score += title->GetTier() * 100;
    return score;
}

bool IsIncapable(const CCharacter& character)
{
    const CTrait& incapable = CTraitDatabase::Instance().FindByKey("incapable");
    return incapable.IsValid() && character.HasTrait(incapable.GetIndex());
}

bool IsPlayedByHuman(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// Candidates in pool order: the direct vassals, the courtiers, then the prisoners, each once.
std::vector<CCharacter*> CommanderCandidatePool(const CCharacter& ruler)
{
    std::vector<CCharacter*> pool;
    const auto add = [&pool](CCharacter* candidate) {
        if (std::find(pool.begin(), pool.end(), candidate) == pool.end())
            pool.push_back(candidate);
    };
    for (CCharacter* vassal : ruler.GetDemesne().GetDirectVassals())
        add(vassal);
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return pool;
    const CCharacterManager* manager = &state->GetCharacterManager();
    for (CCharacter* character : manager->GetCharacters()) {
        if (character != &ruler && &character->GetEmployer() == &ruler && !character->IsImprisoned())
            add(character);
    }
    for (CCharacter* character : manager->GetCharacters()) {
        if (character != &ruler && &character->GetHost() == &ruler && character->IsImprisoned())
            add(character);
    }
    return pool;
}

}  // namespace

bool CCharacter::CanBeAppointedCommander(const CMinorTitle& title, bool asThirdCharacter) const
{
    // The appointment interaction has no further test of its own yet; the third character changes nothing.
    (void)asThirdCharacter;
    if (!IsValid() || IsMarkedToDie() || !IsAliveNow())
        return false;
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    // Nobody leads the troops of a ruler whose coalition against it he belongs to.
    if (const CCharRealmBlock* block = GetRealmBlock(); block != nullptr && block->m_CoalitionAgainstMe != nullptr) {
        const std::vector<CCharacter*>& members = block->m_CoalitionAgainstMe->GetMembers();
        if (std::find(members.begin(), members.end(), &player) != members.end())
            return false;
    }
    if (IsImprisoned() || IsIncapable(*this))
        return false;
    if (!CanReceiveTitle(title, player, false, true, false, false) || HoldsMinorTitle(title))
        return false;
    if (title.IsCommander() && GetJob().IsValid() && GetJob().IsMarshal())
        return false;
    const CLandedTitle& employerTitle = m_Employer->GetPrimaryTitle();
    return employerTitle.IsValid() && employerTitle.IsActive() && !employerTitle.IsRebel();
}

void CCharacter::AutoAppointCommanders(CCharacter& ruler, const std::vector<CCharacter*>& excluded, int32_t count)
{
    CMinorTitle& commander = CommanderTitle();
    const int32_t limit = ruler.GetMaxCommanders();
    const int32_t current = ruler.CountCommanders();
    if (!commander.IsValid() || current >= limit)
        return;
    int32_t posts = count != 0 ? count : limit - current;
    std::vector<CCharacter*> candidates;
    for (CCharacter* candidate : CommanderCandidatePool(ruler)) {
        if (candidate->CanBeAppointedCommander(commander, false) && !IsPlayedByHuman(*candidate) &&
            std::find(excluded.begin(), excluded.end(), candidate) == excluded.end())
            candidates.push_back(candidate);
    }
    // The best flank commanders first; equals keep their pool order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const CCharacter* a, const CCharacter* b) {
        return a->GetCommanderRating(CommanderFlankKind) > b->GetCommanderRating(CommanderFlankKind);
    });
    for (CCharacter* candidate : candidates) {
        if (posts <= 0)
            break;
        // The appointment the ruler offers takes effect as the candidate accepts it.
        if (candidate->CanReceiveTitle(commander, ruler, false, false, false, false) &&
            candidate->GiveMinorTitle(commander, true))
            --posts;
    }
}

void CCharacter::AppointReplacementCommander(CCharacter& ruler, CCharacter& excluded)
{
    AutoAppointCommanders(ruler, {&excluded}, 1);
}

SubUnit& CCharacter::GetCommandedRegiment() const
{
    return m_RulerData != nullptr && m_RulerData->m_Regiment != nullptr ? *m_RulerData->m_Regiment : GetNullSubUnit();
}

void CCharacter::ClearCommand()
{
    if (m_RulerData == nullptr)
        return;
    if (m_RulerData->m_Regiment != nullptr) {
        SubUnit& regiment = *m_RulerData->m_Regiment;
        if (&regiment.GetLeader() == this)
            regiment.ChangeLeader(GetNullCharacter());
        m_RulerData->m_Regiment = nullptr;
        m_Changed = 1;
    }
    if (CUnit* unit = m_RulerData->m_Unit) {
        for (int32_t flank = 0; flank < CUnit::FlankCount; ++flank) {
            if (&unit->GetFlankCommander(flank) == this) {
                unit->SetFlankCommander(flank, GetNullCharacter());
                break;
            }
        }
        m_RulerData->m_Unit = nullptr;
        m_Changed = 1;
    }
}

void CommandRegiment(CCharacter& character, SubUnit& regiment)
{
    if (&regiment.GetLeader() == &character || !regiment.IsValid())
        return;
    if (character.IsValid())
        character.ClearCommand();
    regiment.ChangeLeader(character);
    if (!character.IsValid())
        return;
    character.EnsureRulerDataWithBirthday().m_Regiment = &regiment;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsCampaignStarted())
        OnAction::Fire("on_command_sub_unit", character, nullptr, nullptr);
}

void CCharacter::CommandUnitFlank(CUnit& unit, int32_t flank)
{
    if (IsValid())
        ClearCommand();
    if (IsMarkedToDie() || !IsAliveNow())
        return;
    unit.SetFlankCommander(flank, *this);
    if (!IsValid())
        return;
    EnsureRulerDataWithBirthday().m_Unit = &unit;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsCampaignStarted())
        OnAction::Fire("on_command_unit", *this, nullptr, nullptr);
}

bool CCharacter::IsForbiddenToLeadArmies() const
{
    if (m_RulerData == nullptr || (m_RulerData->m_Flags2 & RULER2_HOLDS_TITLES) == 0)
        return false;
    const CDemesne& demesne = GetDemesne();
    if (&demesne.GetHolder() == this)
        return demesne.IsForbiddenToLeadArmies();
    const CJobTitle& job = GetJob();
    return job.IsValid() && demesne.IsSeatForbiddenToLead(job);
}

bool CCharacter::IsForbiddenToLeadArmiesByLiege() const
{
    if (m_Liege == this)
        return false;
    const CJobTitle& job = GetJob();
    return job.IsValid() && m_Liege->GetDemesne().IsSeatForbiddenToLead(job);
}

bool CCharacter::HoldsCommandPosition(const CMinorTitle** commanderTitle) const
{
    CMinorTitle& commander = CommanderTitle();
    if (commanderTitle != nullptr)
        *commanderTitle = &commander;
    return (commander.IsValid() && HoldsMinorTitle(commander)) || (GetJob().IsValid() && GetJob().IsMarshal());
}

bool CCharacter::CanCommand() const
{
    if (!IsValid() || m_RulerData == nullptr || IsMarkedToDie() || !IsAliveNow())
        return false;
    if (IsIncapable(*this) || (m_RulerData->m_Flags1 & (RULER1_PRISONER | RULER1_IN_HIDING)) != 0)
        return false;
    if (IsInSeclusion() || IsForbiddenToLeadArmies())
        return false;
    if (GetJob().IsValid() && m_RulerData->m_JobAction != nullptr)
        return false;
    const CScriptedTrigger* fit = CScriptedTriggerDatabase::Instance().FindTrigger("fit_to_lead_troops");
    return fit == nullptr || fit->Evaluate(CScope(const_cast<CCharacter&>(*this), GetNullTitle()));
}

namespace {

// The loyalty rules shared by regiments and units: the owner, a commander serving the owner, or a
// councillor with the command flag.
bool CommanderServesOwner(const CCharacter& character, const CCharacter& owner)
{
    if (&owner == &character)
        return true;
    if (character.HoldsCommandPosition(nullptr) && owner.IsValid() && &owner != &character.GetLiege())
        return false;
    if (!character.HoldsCommandPosition(nullptr))
        return false;
    const CJobTitle& job = character.GetJob();
    return !(job.IsValid() && owner.GetDemesne().IsSeatForbiddenToLead(job));
}

// Troops of a band or order whose employer leads a band or order themselves obey only the employer and
// those it made commanders.
bool CommanderServesBand(const CCharacter& character)
{
    CCharacter& employer = character.GetEmployer();
    if (&employer == &character)
        return true;
    CMinorTitle& commander = CommanderTitle();
    if (!commander.IsValid())
        return false;
    std::vector<CCharacter*> holders;
    employer.GetMinorTitleHolders(commander, holders, false);
    return std::find(holders.begin(), holders.end(), &character) != holders.end();
}

}  // namespace

bool CCharacter::CanCommandRegiment(const SubUnit& regiment, bool force) const
{
    if (!CanCommand())
        return false;
    if (force)
        return true;
    const CCharacter& owner = regiment.GetOwner();
    if (&owner == this)
        return true;
    if (HoldsCommandPosition(nullptr) && owner.IsValid() && &owner != &GetLiege())
        return false;
    if (regiment.GetTitle().IsMercenaryOrHolyOrder() && GetEmployer().GetPrimaryTitle().IsMercenaryOrHolyOrder())
        return CommanderServesBand(*this);
    return CommanderServesOwner(*this, owner);
}

bool CCharacter::CanCommandUnit(const CUnit& unit, bool force) const
{
    if (!CanCommand())
        return false;
    if (force)
        return true;
    const CCharacter& owner = unit.GetOwner();
    if (&owner == this)
        return true;
    if (HoldsCommandPosition(nullptr) && owner.IsValid() && &owner != &GetLiege())
        return false;
    if (unit.IsMercenaryOrHolyOrder() && GetEmployer().GetPrimaryTitle().IsMercenaryOrHolyOrder())
        return CommanderServesBand(*this);
    if ((m_RulerData->m_Flags2 & RULER2_HUMAN) != 0) {
        const CUnit* commanded = m_RulerData->m_Unit;
        if (commanded != nullptr && &commanded->GetOwner() == this)
            return false;
        if (m_RulerData->m_Regiment != nullptr && &m_RulerData->m_Regiment->GetOwner() == this)
            return false;
    }
    return CommanderServesOwner(*this, owner);
}

CCharacter& CCharacter::FindRegimentCommander(const SubUnit& regiment)
{
    if (m_RulerData == nullptr || (m_RulerData->m_Flags2 & RULER2_HOLDS_TITLES) == 0)
        return GetNullCharacter();
    const auto idle = [](const CCharacter& character) {
        const CCharRulerData* ruler = character.GetRulerData();
        return ruler == nullptr || (ruler->m_Regiment == nullptr && ruler->m_Unit == nullptr);
    };
    if (idle(*this) && CanCommandRegiment(regiment, false) && !IsForbiddenToLeadArmies())
        return *this;
    for (const CDemesne::SCouncilSeat& seat : GetDemesne().GetCouncilSeats()) {
        if (seat.job == nullptr || !seat.job->IsMarshal())
            continue;
        CCharacter& marshal = *seat.holder;
        if (marshal.IsValid() && idle(marshal) && marshal.CanCommandRegiment(regiment, false) &&
            !marshal.IsForbiddenToLeadArmiesByLiege())
            return marshal;
    }
    CMinorTitle& commander = CommanderTitle();
    if (commander.IsValid()) {
        std::vector<CCharacter*> holders;
        GetMinorTitleHolders(commander, holders, false);
        for (CCharacter* holder : holders) {
            if (holder->IsValid() && idle(*holder) && holder->CanCommandRegiment(regiment, false))
                return *holder;
        }
    }
    return GetNullCharacter();
}

uint32_t CCharacter::GetCommanderRating(int32_t kind) const
{
    if (!IsValid() || m_RulerData == nullptr)
        return 0;
    const int32_t martial = GetNaturalAttribute(ATTRIBUTE_MARTIAL);
    const bool full = kind == 1 || kind == 3;
    int64_t score = full ? martial : martial / 2;
    if (martial >= CommanderSkilledMartial)
        score += CommanderSkillBonus;
    if (m_RulerData->m_Leadership > 0)
        score += CommanderSkillBonus;
    const std::vector<int32_t>& bonuses = m_RulerData->m_LeaderBonuses;
    for (size_t index = 0; index < bonuses.size(); ++index) {
        if (index == 1)
            continue;
        const int64_t f = int64_t(bonuses[index]) * 100;
        if (index >= CommanderLeaderBonusCount) {
            // The special-troop bonuses.
            if (bonuses[index] != 0)
                score += f / 4000;
        } else if (index >= 7 && index <= 10) {
            score += kind == 3 ? f / 4000 : f / 2000;
        } else if (index == 11) {
            score = kind == 1 ? score - f / 1000 : score + f / 1000;
        } else if (index == 12) {
            score = full ? score + f / 1000 : score - f / 1000;
        } else {
            score += f / 4000;
        }
    }
    return uint32_t(std::max<int64_t>(score, 0));
}

bool CCharacter::IsCommandingInBattle() const
{
    if (m_RulerData == nullptr)
        return false;
    const CUnit* unit = m_RulerData->m_Unit;
    if (unit == nullptr && m_RulerData->m_Regiment != nullptr)
        unit = m_RulerData->m_Regiment->GetUnit();
    return unit != nullptr && unit->IsInCombat();
}

bool CCharacter::IsBetterLeaderThan(const CCharacter& other) const
{
    if (!other.IsValid())
        return IsValid();
    if (!IsValid())
        return false;
    if (GetNaturalAttribute(ATTRIBUTE_MARTIAL) > other.GetNaturalAttribute(ATTRIBUTE_MARTIAL))
        return true;
    return CommanderRankScore(*this) > CommanderRankScore(other);
}

bool IsCommanderOf(const CCharacter& liege, const CCharacter& character)
{
    CMinorTitle& commander = CommanderTitle();
    return commander.IsValid() && character.HoldsMinorTitle(commander) && &character.GetLiege() == &liege;
}
