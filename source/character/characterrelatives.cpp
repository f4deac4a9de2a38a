// CCharacter: the family questions of death and succession: the closest living relative, the surviving
// spouse and the realms of the ruling relatives that a change of one character refreshes.
#include <algorithm>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/successionlaws.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Valid, not dying and alive today.
bool RelativeLives(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

// Rebuilds the lines of every title of the realm now, or marks them for the holder's next day; before the
// campaign starts every refresh is only marked.
void RefreshRealmLines(CCharacter& ruler, bool immediately)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const bool now = immediately && state != nullptr && state->IsCampaignStarted();
    ruler.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, !now, false);
}

// A relative's realm is refreshed when it rules a real demesne and lives.
void RefreshRelativeRealm(CCharacter& relative, bool immediately)
{
    if (!RelativeLives(relative))
        return;
    const CCharRulerData* ruler = relative.GetRulerData();
    if (ruler == nullptr || (ruler->m_Flags2 & RULER2_HOLDS_TITLES) == 0 || !relative.GetDemesne().IsValid())
        return;
    RefreshRealmLines(relative, immediately);
}

// One parent's side: its parents and grandparents, then its siblings with their descendants.
void RefreshParentSide(CCharacter& parent, bool immediately)
{
    RefreshRelativeRealm(parent, immediately);
    for (CCharacter* grandparent : {&parent.GetFather(), &parent.GetMother()}) {
        if (!grandparent->IsValid())
            continue;
        RefreshRelativeRealm(*grandparent, immediately);
        RefreshRelativeRealm(grandparent->GetFather(), immediately);
        RefreshRelativeRealm(grandparent->GetMother(), immediately);
    }
    std::vector<CCharacter*> siblings;
    parent.GetSiblings(siblings);
    for (CCharacter* sibling : siblings) {
        RefreshRelativeRealm(*sibling, immediately);
        sibling->RefreshDescendantsRealms(immediately);
    }
}

}  // namespace

bool CCharacter::ConsiderRelative(CCharacter& candidate, uint16_t trait, bool preferMale, CCharacter*& best)
{
    if (!RelativeLives(candidate))
        return false;
    if (best == nullptr || !best->IsValid()) {
        best = &candidate;
    } else {
        const bool bestHas = best->HasTrait(trait);
        const bool candidateHas = candidate.HasTrait(trait);
        if (bestHas != candidateHas) {
            if (bestHas)
                best = &candidate;
        } else if (best->IsFemale() != candidate.IsFemale()) {
            const bool keep = !preferMale && bestHas;
            if (!keep && candidate.IsFemale() == false)
                best = &candidate;
        }
    }
    return !best->IsFemale() && !best->HasTrait(trait);
}

CCharacter& CCharacter::GetClosestLivingRelative() const
{
    const CTrait& bastard = CTraitDatabase::Instance().FindByKey("bastard");
    // Without a bastard trait nobody carries it: an index no trait has.
    const uint16_t trait = bastard.IsValid() ? uint16_t(bastard.GetIndex()) : uint16_t(0xffff);
    CCharacter* best = nullptr;
    for (CCharacter* child : m_Children) {
        if (child != this && ConsiderRelative(*child, trait, false, best))
            return *best;
    }
    for (CCharacter* child : m_Children) {
        if (child->HasTrait(trait))
            continue;
        for (CCharacter* grandchild : child->GetChildren()) {
            if (grandchild != this && ConsiderRelative(*grandchild, trait, false, best))
                return *best;
        }
    }
    if (best != nullptr && !best->HasTrait(trait))
        return *best;

    CCharacter* first = m_Mother;
    CCharacter* other = m_Father;
    if (m_Father->IsValid() &&
        m_Father->GetHighestTitleTier(false, false, nullptr) >= m_Mother->GetHighestTitleTier(false, false, nullptr))
        std::swap(first, other);
    for (CCharacter* parent : {first, other}) {
        if (RelativeLives(*parent))
            return *parent;
    }
    for (CCharacter* parent : {first, other}) {
        for (CCharacter* sibling : parent->GetChildren()) {
            if (sibling != this && ConsiderRelative(*sibling, trait, true, best))
                return *best;
        }
    }
    return best != nullptr ? *best : GetNullCharacter();
}

void CCharacter::AddFormerSpouse(CCharacter& spouse)
{
    if (std::find(m_FormerSpouses.begin(), m_FormerSpouses.end(), &spouse) == m_FormerSpouses.end())
        m_FormerSpouses.push_back(&spouse);
}

void CCharacter::OnSpouseDied(CCharacter& dead)
{
    if (m_RulerData != nullptr) {
        std::vector<CMinorTitle*> throughMarriage;
        for (CMinorTitle* title : m_RulerData->m_MinorTitles) {
            if (title->HasSpouseContext())
                throughMarriage.push_back(title);
        }
        for (CMinorTitle* title : throughMarriage)
            RemoveMinorTitle(*title, 0);
    }
    auto current = std::find(m_Spouses.begin(), m_Spouses.end(), &dead);
    if (current != m_Spouses.end()) {
        // The marriage-based tie between the two ends; ties of other marriages of the two families stay.
        if (IsValid() && IsLivingNotDying()) {
            CDiplomaticRelation& relation = GetRelationWith(dead);
            if (relation.IsValid())
                relation.RemoveMarriageTie(GetId(), dead.GetId());
        }
        m_Spouses.erase(current);
    }
    AddFormerSpouse(dead);
}

void CCharacter::RefreshDescendantsRealms(bool immediately)
{
    for (CCharacter* child : m_Children) {
        RefreshRelativeRealm(*child, immediately);
        for (CCharacter* grandchild : child->GetChildren()) {
            RefreshRelativeRealm(*grandchild, immediately);
            for (CCharacter* greatGrandchild : grandchild->GetChildren())
                RefreshRelativeRealm(*greatGrandchild, immediately);
        }
    }
}

void CCharacter::RefreshRelativesRealms(bool immediately, bool includeSeniorityDynasty)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const bool now = immediately && state != nullptr && state->IsCampaignStarted();
    if (m_Father->IsValid())
        RefreshParentSide(*m_Father, now);
    if (m_Mother->IsValid())
        RefreshParentSide(*m_Mother, now);
    RefreshDescendantsRealms(now);
    std::vector<CCharacter*> siblings;
    GetSiblings(siblings);
    for (CCharacter* sibling : siblings) {
        RefreshRelativeRealm(*sibling, now);
        sibling->RefreshDescendantsRealms(now);
    }
    if (!includeSeniorityDynasty || !m_Dynasty->IsValid())
        return;
    for (CCharacter* member : m_Dynasty->GetMembers()) {
        if (!RelativeLives(*member) || member == m_Father || member == m_Mother || &member->GetFather() == this ||
            &member->GetMother() == this)
            continue;
        if (!member->GetFirstBarony().IsValid() || !member->GetDemesne().IsValid())
            continue;
        if (member->GetPrimaryTitle().GetSuccessionLaw() == SUCCESSION_SENIORITY)
            RefreshRealmLines(*member, now);
    }
}
