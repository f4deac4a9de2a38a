// CCharacter: questions about a character's realm, titles and traits that the AI, the interactions and
// the windows ask, and the small changes that go with them: recent top titles, adventurer and landless
// titles, counts of titles, the war target, the commanded army, who gets a title, the way back to court.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"

namespace {

// Top titles gained within this many days count as recent.
constexpr int64_t RecentTitleDays = 60;

// A landless title that stands for a rebellion rather than a realm.
bool QueryIsRevoltTitle(const CLandedTitle& title)
{
    return title.HasFlag(TITLE_FLAG_REBELS) || title.HasFlag(TITLE_FLAG_MAJOR_REVOLT);
}

bool QueryHasTraitFlag(const std::vector<uint16_t>& traits, ETraitFlag flag)
{
    const CTraitDatabase& database = CTraitDatabase::Instance();
    return std::any_of(traits.begin(), traits.end(),
                       [&](uint16_t index) { return database.GetTrait(index).HasFlag(flag); });
}

}  // namespace

bool CCharacter::HasOnlyRecentTopTitles() const
{
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    if (titles.empty())
        return true;
    const int64_t today = CCurrentGameState::GetDayNumber(Today());
    const int32_t tier = titles.front()->GetTier();
    for (const CLandedTitle* title : titles) {
        if (title->GetTier() != tier)
            break;
        if (today - CCurrentGameState::GetDayNumber(title->GetLastChange()) > RecentTitleDays)
            return false;
    }
    return true;
}

bool CCharacter::HasAdventurerTitle() const
{
    return GetAdventurerTitle().IsValid();
}

CLandedTitle& CCharacter::GetAdventurerTitle() const
{
    for (CLandedTitle* title : GetDemesne().GetTitles()) {
        if (title->HasFlag(TITLE_FLAG_ADVENTURER))
            return *title;
    }
    return GetNullTitle();
}

bool CCharacter::HasLandlessTitle(bool any) const
{
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    return std::any_of(titles.begin(), titles.end(), [any](const CLandedTitle* title) {
        return title->IsLandless() && (any || !QueryIsRevoltTitle(*title));
    });
}

bool CCharacter::CountsAsLandedRuler() const
{
    if (GetFirstBarony().IsValid())
        return true;
    if (HasLandlessTitle(false))
        return false;
    if (GetPrimaryTitle().IsValid() && m_Government->IsMerchantRepublic() &&
        (IsTopOfGovernmentGroup(false, false) || GetLiege().IsTopOfGovernmentGroup(false, false)))
        return false;
    return IsRuler();
}

CLandedTitle& CCharacter::GetHighestNonViceroyaltyTitle() const
{
    if (!IsAliveNow())
        return GetNullTitle();
    for (CLandedTitle* title : GetDemesne().GetTitles()) {
        if (!title->HasFlag(TITLE_FLAG_VICE_ROYALTY))
            return *title;
    }
    return GetNullTitle();
}

int32_t CCharacter::CountCountyTitles() const
{
    int32_t count = 0;
    for (const CLandedTitle* title : GetDemesne().GetTitles()) {
        if (title->GetTier() < TITLE_TIER_COUNTY)
            break;
        if (title->GetTier() == TITLE_TIER_COUNTY)
            ++count;
    }
    return count;
}

int32_t CCharacter::CountTitlesOfTier(int32_t tier) const
{
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    return int32_t(std::count_if(titles.begin(), titles.end(),
                                 [tier](const CLandedTitle* title) { return title->GetTier() == tier; }));
}

CCharacter& CCharacter::GetWarTarget()
{
    return *EnsureRulerDataWithBirthday().m_WarTarget;
}

CUnit* CCharacter::GetCommandedUnit() const
{
    if (m_RulerData == nullptr)
        return nullptr;
    if (m_RulerData->m_Unit != nullptr)
        return m_RulerData->m_Unit;
    return m_RulerData->m_Regiment != nullptr ? m_RulerData->m_Regiment->GetUnit() : nullptr;
}

bool CCharacter::IsImbecile() const
{
    return QueryHasTraitFlag(m_Traits, TRAIT_IMBECILE);
}

bool CCharacter::HasInheritanceBlockingTrait() const
{
    return QueryHasTraitFlag(m_Traits, TRAIT_CANNOT_INHERIT);
}

CCharacter& CCharacter::ChooseTitleRecipient(const std::vector<CCharacter*>& candidates) const
{
    const int32_t livingChildren = CountLivingChildren();
    // No religion holds an election of title recipients yet, so every candidate that remains scores 0 and
    // the earliest of them wins.
    int32_t best = -1000;
    CCharacter* chosen = &GetNullCharacter();
    for (CCharacter* candidate : candidates) {
        if (&candidate->GetLiege() != this || candidate == this || &candidate->GetLatestSpouse(false) == this)
            continue;
        const CCharRulerData* ruler = candidate->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & (RULER1_PRISONER | RULER1_IN_HIDING)) != 0)
            continue;
        const std::vector<CLandedTitle*>* pending = candidate->GetRulerDataList();
        if (pending != nullptr && !pending->empty())
            continue;
        if ((&candidate->GetFather() == this || &candidate->GetMother() == this) && !candidate->IsChild()) {
            if (livingChildren < 4)
                continue;
            int32_t place = 0;
            for (const CCharacter* child : m_Children) {
                if (child->IsLivingNotDying())
                    ++place;
                if (child == candidate)
                    break;
            }
            if (place < 4)
                continue;
        }
        const int32_t score = 0;
        if (score > best) {
            best = score;
            chosen = candidate;
        }
    }
    return *chosen;
}

void CCharacter::ReturnToEmployerCourt()
{
    if (!IsLivingNotDying() || IsImprisoned())
        return;
    std::vector<CCharacter*> wards;
    GetWards(wards);
    if (!wards.empty())
        return;
    const CCharacter& spouse = GetLatestSpouse(false);
    if (spouse.IsValid() && &spouse.GetHost() == m_Host &&
        spouse.GetHighestTitleTier(false, false, nullptr) >= GetHighestTitleTier(false, false, nullptr))
        return;
    if (GetCouncilJobTitleIndex(nullptr))
        return;
    CCharacter& employer = *m_Employer;
    if (IsInSeclusion() || employer.IsInSeclusion())
        return;
    const auto dead = [](const CCharacter& character) {
        const CCharRulerData* ruler = character.GetRulerData();
        return ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0;
    };
    if (dead(*this) || dead(employer) || !employer.IsValid() || &employer == m_Host)
        return;
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->GetCharacterManager().MoveToCourt(*this, employer, employer, false, false, false, true, false);
}
