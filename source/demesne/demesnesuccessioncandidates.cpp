// CDemesne: the candidate collectors of succession: descendants, the family reached through the
// ancestors, the heirs of a gavelkind division, and the realm tier score that turkish succession weighs.
#include <array>
#include <cstdint>
#include <vector>

#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Deeper family trees than this are not walked: a corrupt or hostile family loop must not exhaust the stack.
constexpr int32_t MaxCandidateDepth = 500;
// The score step of the first generation below the starting character; each further one is 32 times smaller.
constexpr uint32_t CandidateGenerationStep = 107374182;

using CCharacterList = CPointerList<CCharacter>;

bool CandidateIsAlive(const CCharacter& character)
{
    return character.IsValid() && !character.IsDeadForSuccession();
}

bool CandidateIsPurpleBorn(const CCharacter& character)
{
    const CTrait& purple = CTraitDatabase::Instance().FindByKey("born_in_the_purple");
    return (purple.IsValid() && character.HasTrait(uint16_t(purple.GetIndex()))) || character.HasFlaggedListEntry();
}

// Under true cognatic every candidate is of the preferred sex.
bool CandidateOfPreferredSex(const CCharacter& character, int32_t genderLaw)
{
    switch (genderLaw) {
    case GENDER_TRUE_COGNATIC:
        return true;
    case GENDER_ENATIC:
    case GENDER_ENATIC_COGNATIC:
        return character.IsFemale();
    default:
        return !character.IsFemale();
    }
}

CCharacterList& CandidateListFor(const CCharacter& character, int32_t genderLaw, CCharacterList& preferred,
                                 CCharacterList& other)
{
    return CandidateOfPreferredSex(character, genderLaw) ? preferred : other;
}

// The candidates the test rejects go to the back of the list; both parts keep their order.
template <class Predicate>
void CandidateMoveFailingBack(CCharacterList& list, Predicate&& fails)
{
    std::vector<CCharacter*> moved;
    for (CCharacterList::SNode* node = list.GetHead(); node != nullptr;) {
        if (fails(*node->value)) {
            moved.push_back(node->value);
            node = list.RemoveNode(node);
        } else {
            node = node->next;
        }
    }
    for (CCharacter* character : moved)
        list.PushBack(character);
}

bool CandidateHoldsTitle(const CCharacter& character, const CLandedTitle& title)
{
    return character.IsValid() && &title.GetHolder() == &character;
}

// The law title is held by the parent, by one of its parents, or by one of their other children.
bool CandidateFamilyHoldsTitle(const CCharacter& parent, const CLandedTitle& title)
{
    if (CandidateHoldsTitle(parent, title))
        return true;
    for (const CCharacter* grandparent : {&parent.GetFather(), &parent.GetMother()}) {
        if (!grandparent->IsValid())
            continue;
        if (CandidateHoldsTitle(*grandparent, title))
            return true;
        for (const CCharacter* child : grandparent->GetChildren()) {
            if (child != &parent && CandidateHoldsTitle(*child, title))
                return true;
        }
    }
    return false;
}

}  // namespace

void CDemesne::CollectDescendantHeirs(CCharacter& from, CCharacterList& preferred, CCharacterList& other,
                                      int32_t genderLaw, bool turkish, const CLandedTitle& title,
                                      const CLandedTitle& lawTitle, int32_t depth, bool sameDynastyOnly,
                                      bool reverse) const
{
    if (depth > MaxCandidateDepth)
        return;
    const CCharacter& owner = *m_Holder;
    const bool designates = from.CanDesignateHeir();
    const bool purple = lawTitle.HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS);
    const CCharacter& designated = from.GetDesignatedHeir();
    const bool fromIsParentOfOwner = &from == &owner.GetFather() || &from == &owner.GetMother();
    const std::vector<CCharacter*> children = from.GetChildren();
    const int32_t count = int32_t(children.size());
    uint32_t counter = 1;
    for (int32_t index = 0; index < count; ++index) {
        CCharacter& child = *children[size_t(reverse ? count - 1 - index : index)];
        CCharacterList& list = CandidateListFor(child, genderLaw, preferred, other);
        if (&child == &from || list.Contains(&child))
            continue;
        if (&child != &owner) {
            if (sameDynastyOnly && &child.GetDynasty() != &owner.GetDynasty() &&
                !(&child.GetDynasty() == &from.GetDynasty() && fromIsParentOfOwner))
                continue;
            uint32_t score = 0;
            if (turkish) {
                score = uint32_t(child.GetDemesne().GetRealmTierScore(true)) * 1000u + uint32_t(child.GetAge());
                if (&from != &owner) {
                    if ((genderLaw == GENDER_AGNATIC && from.IsFemale()) ||
                        (genderLaw == GENDER_ENATIC && !from.IsFemale()))
                        continue;
                    if ((genderLaw == GENDER_COGNATIC && from.IsFemale()) ||
                        (genderLaw == GENDER_ENATIC_COGNATIC && !from.IsFemale()))
                        score /= 10;
                }
                if (child.HasBastardTrait())
                    score /= 10;
                if (designates && &child != &designated)
                    score /= 10;
                if (purple && !CandidateIsPurpleBorn(child))
                    score /= 10;
            } else {
                if (child.HasBastardTrait())
                    continue;
                const uint64_t step = depth < 6 ? CandidateGenerationStep >> (5 * depth) : 1;
                const uint64_t drop = uint64_t(counter) * step;
                score = drop < from.GetSuccessionScore() ? uint32_t(from.GetSuccessionScore() - drop) : 1u;
                if (&from != &owner) {
                    if ((genderLaw == GENDER_AGNATIC && from.IsFemale()) ||
                        (genderLaw == GENDER_ENATIC && !from.IsFemale()))
                        continue;
                    if ((genderLaw == GENDER_COGNATIC && from.IsFemale() && &from != &title.GetHolder().GetMother()) ||
                        (genderLaw == GENDER_ENATIC_COGNATIC && !from.IsFemale() &&
                         &from != &title.GetHolder().GetFather()))
                        score /= 100;
                }
            }
            child.SetSuccessionScore(score);
            if (CandidateIsAlive(child) && title.CanInherit(child, false))
                list.InsertByScore(&child);
        }
        ++counter;
        if (!child.IsFemale() || &from == &owner || fromIsParentOfOwner)
            CollectDescendantHeirs(child, preferred, other, genderLaw, turkish, title, lawTitle, depth + 1,
                                   sameDynastyOnly, reverse);
    }
    if (depth != 0 || turkish || (!purple && !designates))
        return;
    auto fails = [&](const CCharacter& candidate) {
        return (purple && !CandidateIsPurpleBorn(candidate)) || (designates && &candidate != &designated);
    };
    CandidateMoveFailingBack(preferred, fails);
    CandidateMoveFailingBack(other, fails);
}

void CDemesne::CollectAncestorLineHeirs(CCharacter& from, CCharacterList& preferred, CCharacterList& other,
                                        int32_t genderLaw, bool turkish, const CLandedTitle& lawTitle,
                                        const CLandedTitle& title, int32_t depth, bool reverse) const
{
    if (depth > MaxCandidateDepth || from.HasBastardTrait())
        return;
    CCharacter& father = from.GetFather();
    CCharacter& mother = from.GetMother();
    CCharacter* parent = &father;
    if (genderLaw == GENDER_ENATIC_COGNATIC) {
        parent = &mother;
        if (father.IsValid() && !CandidateHoldsTitle(mother, lawTitle))
            parent = CandidateFamilyHoldsTitle(father, lawTitle) ? &father : &mother;
    } else if (genderLaw != GENDER_AGNATIC) {
        if (mother.IsValid() && !CandidateHoldsTitle(father, lawTitle))
            parent = CandidateFamilyHoldsTitle(mother, lawTitle) ? &mother : &father;
    }
    if (!parent->IsValid())
        return;
    const CCharacter& owner = *m_Holder;
    const bool ownerParent = parent == &owner.GetFather() || parent == &owner.GetMother();
    uint32_t score = ownerParent ? 4000000001u : 4000000000u;
    const bool preferMale = genderLaw == GENDER_COGNATIC || genderLaw == GENDER_AGNATIC;
    const bool preferFemale = genderLaw == GENDER_ENATIC || genderLaw == GENDER_ENATIC_COGNATIC;
    if ((parent->IsFemale() && preferMale && parent != &title.GetHolder().GetMother()) ||
        (!parent->IsFemale() && preferFemale && parent != &title.GetHolder().GetFather()))
        score /= 100;
    parent->SetSuccessionScore(score);
    if (CandidateIsAlive(*parent) && title.CanInherit(*parent, false)) {
        CCharacterList& list = CandidateListFor(*parent, genderLaw, preferred, other);
        if (!list.Contains(parent))
            list.InsertByScore(parent);
    }
    CollectDescendantHeirs(*parent, preferred, other, genderLaw, turkish, title, lawTitle, depth, false, reverse);
    if (genderLaw == GENDER_COGNATIC || genderLaw == GENDER_TRUE_COGNATIC || genderLaw == GENDER_ENATIC_COGNATIC)
        preferred.Splice(other);
    if (preferred.GetCount() > 5 || depth + 1 > MaxCandidateDepth)
        return;
    CCharacterList higherPreferred;
    CCharacterList higherOther;
    CollectAncestorLineHeirs(*parent, higherPreferred, higherOther, genderLaw, turkish, lawTitle, title, depth + 1,
                             reverse);
    preferred.Splice(higherPreferred);
    other.Splice(higherOther);
}

void CDemesne::CollectDivisionHeirs(CCharacter& holder, CCharacterList& preferred, CCharacterList& other,
                                    int32_t genderLaw, const CLandedTitle& lawTitle) const
{
    const bool designates = holder.CanDesignateHeir();
    const bool purple = lawTitle.HasFlag(TITLE_FLAG_PURPLE_BORN_HEIRS);
    const CCharacter& designated = holder.GetDesignatedHeir();
    const bool onlyPreferred = genderLaw == GENDER_AGNATIC || genderLaw == GENDER_ENATIC;
    auto eligible = [this](const CCharacter& candidate) {
        if (candidate.HasBastardTrait() || &candidate == m_Holder)
            return false;
        if (candidate.HoldsTitles() && candidate.GetGovernment().IsTheocracy() &&
            !candidate.GetReligion().GetSetting(RELIGION_SETTING_priests_can_inherit))
            return false;
        const CLandedTitle& primary = candidate.GetPrimaryTitle();
        return !primary.IsRebel() && !primary.IsPirate();
    };
    auto favoured = [&](const CCharacter& candidate) {
        return (purple && CandidateIsPurpleBorn(candidate)) || (designates && &candidate == &designated);
    };
    CCharacterList frontPreferred;
    CCharacterList frontOther;
    // The grandchildren who stand in for dead children, by the sexes of parent and grandchild.
    std::array<std::vector<CCharacter*>, 4> groups;
    for (CCharacter* child : holder.GetChildren()) {
        if (!eligible(*child))
            continue;
        const bool childPreferred = CandidateOfPreferredSex(*child, genderLaw);
        if (!CandidateIsAlive(*child)) {
            for (CCharacter* grandchild : child->GetChildren()) {
                if (!CandidateIsAlive(*grandchild) || !eligible(*grandchild))
                    continue;
                const bool grandchildPreferred = CandidateOfPreferredSex(*grandchild, genderLaw);
                const int32_t group = (childPreferred ? 0 : 2) + (grandchildPreferred ? 0 : 1);
                if (onlyPreferred && grandchildPreferred == false)
                    continue;
                groups[size_t(group)].push_back(grandchild);
            }
            continue;
        }
        if (childPreferred) {
            (favoured(*child) ? frontPreferred : preferred).PushBack(child);
        } else if (!onlyPreferred) {
            (favoured(*child) ? frontOther : other).PushBack(child);
        }
    }
    if (!groups[0].empty())
        (favoured(*groups[0][0]) ? frontPreferred : preferred).PushBack(groups[0][0]);
    if (!groups[1].empty())
        (favoured(*groups[1][0]) ? frontOther : other).PushBack(groups[1][0]);
    for (size_t group : {size_t(2), size_t(3)}) {
        if (!groups[group].empty() && frontOther.IsEmpty() && other.IsEmpty())
            (favoured(*groups[group][0]) ? frontOther : other).PushBack(groups[group][0]);
    }
    if (purple || designates) {
        frontPreferred.Splice(preferred);
        preferred.Splice(frontPreferred);
        frontOther.Splice(other);
        other.Splice(frontOther);
    } else {
        // Without a rule that favours, the favoured lists stay empty.
        preferred.Splice(frontPreferred);
        other.Splice(frontOther);
    }
    if (lawTitle.GetSuccessionLaw() != SUCCESSION_ELECTIVE_GAVELKIND)
        return;
    CCharacterList candidates;
    for (const CLandedTitle::SSuccessionVote& vote : lawTitle.GetSuccessionVotes()) {
        if (!CandidateIsAlive(*vote.candidate))
            continue;
        if (!candidates.Contains(vote.candidate)) {
            vote.candidate->SetSuccessionScore(0);
            candidates.PushBack(vote.candidate);
        }
        vote.candidate->SetSuccessionScore(vote.candidate->GetSuccessionScore() + uint32_t(vote.weight));
    }
    if (candidates.IsEmpty())
        return;
    candidates.SortByScore();
    CCharacter* elected = candidates.GetTail()->value;
    preferred.Remove(elected);
    other.Remove(elected);
    preferred.PushFront(elected);
}

int32_t CDemesne::GetRealmTierScore(bool withVassals) const
{
    int32_t sum = 0;
    for (const CLandedTitle* title : m_Titles) {
        if (title->HasFlag(TITLE_FLAG_TEMPORARY))
            continue;
        sum += title->GetTier();
        if (withVassals) {
            for (const CLandedTitle* vassal : title->GetDeFactoVassals())
                sum += vassal->GetTier();
        }
    }
    return 100 * sum;
}
