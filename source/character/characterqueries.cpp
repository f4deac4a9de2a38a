// CCharacter: questions about a character's realm, titles and traits that the AI, the interactions and
// the windows ask, and the small changes that go with them: recent top titles, adventurer and landless
// titles, counts of titles, tribute titles, sides in a major revolt, the crusade-target mark, wonders, the
// nomad clan, the war target, the commanded army, who gets a title, the way back to court.
#include <algorithm>
#include <vector>

#include "source/ai/aipersonality.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/crusade/crusade.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/recordpool.h"
#include "source/gamestate/recordpools.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/society_object/society.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"
#include "source/war/casusbellitype.h"
#include "source/war/war.h"
#include "source/wonder/wonder.h"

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

int32_t CCharacter::CountTitlesOfTier(int32_t tier, bool withFighters) const
{
    const auto countOf = [tier](const CCharacter& character) {
        const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
        return int32_t(std::count_if(titles.begin(), titles.end(),
                                     [tier](const CLandedTitle* title) { return title->GetTier() == tier; }));
    };
    int32_t count = countOf(*this);
    if (withFighters) {
        std::vector<CCharacter*> fighters;
        GetEnemiesFightingForMe(fighters);
        for (const CCharacter* fighter : fighters)
            count += countOf(*fighter);
    }
    return count;
}

void CCharacter::GetEnemiesFightingForMe(std::vector<CCharacter*>& fighters) const
{
    const CCharRealmBlock* realm = m_RulerData != nullptr ? GetRealmBlock() : nullptr;
    if (realm == nullptr)
        return;
    for (CCharacter* enemy : realm->m_Enemies) {
        const CCharRealmBlock* enemyRealm = enemy->GetRealmBlock();
        if (enemyRealm != nullptr && enemyRealm->m_FightsFor == this)
            fighters.push_back(enemy);
    }
}

CCharacter& CCharacter::GetFirstTributeTitleHolder() const
{
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    const CLandedTitle* highest = !titles.empty()        ? titles.front()
                                  : !m_OwnTitles.empty() ? m_OwnTitles.front()
                                                         : nullptr;
    if (highest == nullptr)
        return GetNullCharacter();
    for (const CLandedTitle* tributary : highest->GetTributaryTitles()) {
        CCharacter& holder = tributary->GetHolder();
        if (tributary->IsActive() && holder.IsValid() && holder.IsLivingNotDying())
            return holder;
    }
    return GetNullCharacter();
}

bool CCharacter::IsOnSameSideInMajorRevolt(const CCharacter& other) const
{
    if (&other == this)
        return false;
    // Each side's war state is searched in turn: the first major revolt between it and one of its enemies
    // in which this character has a leader decides.
    const auto search = [this, &other](const CCharacter& side, bool& decided) {
        const CCharRealmBlock* realm = side.GetRealmBlock();
        if (realm == nullptr || (realm->m_Flags & REALM_AT_WAR) == 0)
            return false;
        for (const CCharacter* enemy : realm->m_Enemies) {
            const CWar* war = side.GetWarWith(*enemy);
            if (war == nullptr || war->GetCasusBelliType() == nullptr || !war->GetCasusBelliType()->IsMajorRevolt())
                continue;
            const CCharacter& leader = war->GetBringerOf(*this);
            if (!leader.IsValid())
                continue;
            decided = true;
            return &war->GetBringerOf(other) == &leader;
        }
        return false;
    };
    bool decided = false;
    const bool same = search(other, decided);
    if (decided)
        return same;
    return search(*this, decided);
}

void CCharacter::UpdateCrusadeTargetMark()
{
    CCharRealmBlock* realm = GetRealmBlock();
    if (realm == nullptr) {
        if (m_RulerData != nullptr)
            EnsureRealmBlock().m_Flags2 &= uint8_t(~REALM2_CRUSADE_TARGET);
        return;
    }
    bool target = false;
    for (const CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        const CCrusade* crusade = religion->GetCrusade();
        if (crusade != nullptr && crusade->IsActive() && &crusade->GetTargetCharacter() == this) {
            target = true;
            break;
        }
    }
    if (target)
        realm->m_Flags2 |= REALM2_CRUSADE_TARGET;
    else
        realm->m_Flags2 &= uint8_t(~REALM2_CRUSADE_TARGET);
}

bool CCharacter::HasWonders() const
{
    return !GetWonders().empty();
}

const std::vector<uint32_t>& CCharacter::GetWonders() const
{
    return GetDemesne().GetWonders();
}

void CCharacter::PauseRealmWonders()
{
    const CRecordPool<CWonder>* pool = CRecordPool<CWonder>::GetRegistered();
    if (pool == nullptr)
        return;
    bool changed = false;
    for (uint32_t handle : std::vector<uint32_t>(GetWonders())) {
        CWonder& wonder = pool->Resolve(handle);
        if (wonder.IsValid() && wonder.Pause())
            changed = true;
    }
    if (!changed)
        return;
    CMessageVariables variables;
    variables.Add("OWNER", GetDisplayName());
    CCharacter* recipients[] = {this};
    CMessageHandler::Instance().PostMessage("WONDER_REALM_PAUSED", variables, recipients, this, nullptr, nullptr, 0,
                                            nullptr);
}

CNomad& CCharacter::GetNomadClanData() const
{
    return CNomadManager::Instance().GetOrCreateNomad(CNomadManager::GetClanTitle(*this));
}

CNomad& CCharacter::FindNomadClanData() const
{
    return CNomadManager::Instance().GetNomad(*this);
}

CProvinceTechnology* CCharacter::GetCapitalTechnology() const
{
    if (m_Government->IsNomadic()) {
        CNomad& nomad = CNomadManager::Instance().GetNomad(*this);
        if (nomad.IsValid())
            return &nomad.GetTechnology();
    }
    const CMap* map = CMap::AccessInstance();
    const uint16_t capital = GetCapital();
    if (map == nullptr || capital == 0 || capital >= map->GetProvinceCount())
        return nullptr;
    return &map->GetProvince(capital).GetTechnology();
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

void CCharacter::CollectRelatives(std::vector<CCharacter*>& list, bool grandchildren, bool siblingsChildren,
                                  bool grandparents, bool parentsSiblings, bool grandparentsSiblings) const
{
    const auto add = [&list](CCharacter& relative) {
        if (relative.IsValid() && std::find(list.begin(), list.end(), &relative) == list.end())
            list.push_back(&relative);
    };
    const auto addChildren = [&add](const CCharacter& parent, const CCharacter* skip, bool withTheirs) {
        for (CCharacter* child : parent.GetChildren()) {
            if (child == skip)
                continue;
            add(*child);
            if (withTheirs) {
                for (CCharacter* grandchild : child->GetChildren())
                    add(*grandchild);
            }
        }
    };
    addChildren(*this, nullptr, grandchildren);
    for (CCharacter* parent : {m_Father, m_Mother}) {
        if (!parent->IsValid())
            continue;
        add(*parent);
        addChildren(*parent, this, siblingsChildren);
        for (CCharacter* grandparent : {&parent->GetFather(), &parent->GetMother()}) {
            if (!grandparent->IsValid())
                continue;
            if (grandparents)
                add(*grandparent);
            if (parentsSiblings)
                addChildren(*grandparent, parent, false);
            if (grandparentsSiblings) {
                for (CCharacter* greatGrandparent : {&grandparent->GetFather(), &grandparent->GetMother()}) {
                    if (greatGrandparent->IsValid())
                        addChildren(*greatGrandparent, grandparent, false);
                }
            }
        }
    }
    const auto self = std::find(list.begin(), list.end(), this);
    if (self != list.end()) {
        *self = list.back();
        list.pop_back();
    }
}

CFixedPoint CCharacter::GetAIAggression() const
{
    if (m_RulerData != nullptr && m_RulerData->m_AIPersonalityRecord != nullptr)
        return m_RulerData->m_AIPersonalityRecord->GetAggression();
    return CFixedPoint::FromRaw(CFixedPoint::Scale);
}

CSociety& CCharacter::GetVisibleSociety() const
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (m_RulerData == nullptr || state == nullptr)
        return CSociety::GetNull();
    const CRecordPool<CSociety>& societies = state->GetRecordPools().GetSocieties();
    if (m_RulerData->m_DiscoveredSociety >= 0) {
        CSociety& discovered = societies.Resolve(uint32_t(m_RulerData->m_DiscoveredSociety));
        if (discovered.IsValid())
            return discovered;
    }
    if (m_RulerData->m_Society >= 0) {
        CSociety& member = societies.Resolve(uint32_t(m_RulerData->m_Society));
        if (member.IsValid() && !member.IsSecret())
            return member;
    }
    return CSociety::GetNull();
}

CCharacter& CCharacter::ChooseTitleRecipient(const std::vector<CCharacter*>& candidates) const
{
    const int32_t livingChildren = CountLivingChildren();
    // The election of the liege's religion rates the candidates as its head would; without one every
    // candidate that remains scores 0 and the earliest of them wins.
    const CTitleDatabase* titleDatabase = CTitleDatabase::AccessInstance();
    const CReligiousTitle& election =
        titleDatabase != nullptr ? titleDatabase->GetReligiousTitle(*m_Religion) : GetNullReligiousTitle();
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
        int32_t score = 0;
        if (election.IsValid()) {
            score = election.GetCandidateScoreFromHead(*candidate);
            if (m_Dynasty->IsValid() && &candidate->GetDynasty() == m_Dynasty)
                score += 200;
        }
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
