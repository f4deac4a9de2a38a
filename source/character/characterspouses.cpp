// CCharacter: the two-sided family links: betrothals, the spouse lists, lovers, the ordered children list,
// and the ties a union records between the heads of the two families.
#include <algorithm>
#include <cstring>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/event/onaction.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/title/landedtitle.h"

namespace {

// Alive for the family links: valid, neither dead by the ruler data's mark or its dates nor marked to die.
bool IsAliveForFamilyLinks(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return character.IsValid() && (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0) &&
           character.IsLivingNotDying();
}

bool IsListedInFamily(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

void EraseFirstFamilyEntry(std::vector<CCharacter*>& list, const CCharacter& character)
{
    auto found = std::find(list.begin(), list.end(), &character);
    if (found != list.end())
        list.erase(found);
}

// The name a child is ordered by among siblings born the same day.
const CString& ChildOrderName(const CCharacter& child)
{
    return child.GetNameOverride().empty() ? child.GetBirthName() : child.GetNameOverride();
}

// Byte-wise with unsigned bytes, the shorter of two names with equal leading bytes first.
bool IsChildBefore(const CCharacter* left, const CCharacter* right)
{
    if (left->GetBirthDate() != right->GetBirthDate())
        return left->GetBirthDate() < right->GetBirthDate();
    const CString& a = ChildOrderName(*left);
    const CString& b = ChildOrderName(*right);
    const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return order != 0 ? order < 0 : a.size() < b.size();
}

// The kin class of the relation kind: 50 for parents, children and siblings (married to them or not),
// 25 for other blood kin, 0 for cousins, in-laws, spouses and strangers.
int32_t KinClassOfKind(int32_t kind)
{
    if ((kind >= 0 && kind <= 9) || kind == 40 || kind == 41 || kind == 42 || kind == 48 || kind == 49 || kind == 50)
        return 50;
    if ((kind >= 10 && kind <= 25) || (kind >= 27 && kind <= 30) ||
        (kind >= 43 && kind <= 55 && kind != 45 && kind != 53))
        return 25;
    return 0;
}

// Appends the tie of the union to the record of the two, made when missing, unless it holds it already.
void AddTieToRecord(CCharacter& holder, CCharacter& other, CCharacter& first, CCharacter& second, bool force)
{
    CDiplomaticRelation& relation = holder.GetOrCreateRelationWith(other, force);
    if (relation.IsValid() && !relation.HasMarriageTie(first.GetId(), second.GetId()))
        relation.AddMarriageTie({first.GetId(), second.GetId()});
}

bool HasOpinionModifierNamed(const CCharacter& holder, const CCharacter& other, const char* name)
{
    const COpinionModifier& modifier = COpinionModifierDatabase::Instance().FindOpinionModifier(name);
    return modifier.IsValid() && holder.HasOpinionModifier(other, modifier);
}

}  // namespace

void CCharacter::AddChild(CCharacter& child)
{
    if (!IsValid() || IsListedInFamily(m_Children, child))
        return;
    m_Children.push_back(&child);
    std::stable_sort(m_Children.begin(), m_Children.end(), IsChildBefore);
}

void CCharacter::Betroth(CCharacter& first, CCharacter& second)
{
    if (!IsAliveForFamilyLinks(first) && IsAliveForFamilyLinks(second))
        return;
    CCharRulerData& one = first.EnsureRulerData();
    CCharRulerData& two = second.EnsureRulerData();
    if (one.m_Betrothed->IsValid() && one.m_Betrothed->IsLivingNotDying())
        first.BreakBetrothal(true, true);
    if (two.m_Betrothed->IsValid() && two.m_Betrothed->IsLivingNotDying())
        second.BreakBetrothal(true, true);
    if (one.m_Betrothed != &second)
        AddMarriageTies(first, second, false);
    OnAction::Fire("on_betrothal", first.GetEmployer(), nullptr, nullptr);
    OnAction::Fire("on_betrothal", second.GetEmployer(), nullptr, nullptr);
    one.m_Betrothed = &second;
    two.m_Betrothed = &first;
}

void CCharacter::AddSpouse(CCharacter& spouse, bool append)
{
    if (!IsAliveForFamilyLinks(*this) || !IsAliveForFamilyLinks(spouse))
        return;
    const bool matrilineal = (GetRelationWith(spouse).GetFlags2() & DIPLO2_MATRILINEAL_UNION) != 0;
    if (IsFemale() == matrilineal && !m_Dynasty->IsValid() && spouse.GetDynasty().IsValid()) {
        const uint32_t seed = uint32_t(GetAge() + spouse.GetAge()) + GetId() + spouse.GetId();
        const CCulture& culture = spouse.GetCulture();
        const CString name =
            GenerateDynastyName(culture, GetNullTitle(), *m_Father, *m_Mother, false, true, seed, spouse);
        SetDynasty(CDynastyDatabase::Instance().CreateDynasty(culture, name, spouse.GetReligion()));
    }
    if (IsListedInFamily(m_Spouses, spouse))
        return;
    if (!m_Spouses.empty() && !append)
        m_Spouses.insert(m_Spouses.begin(), &spouse);
    else
        m_Spouses.push_back(&spouse);
}

void CCharacter::AddDeadSpouse(CCharacter& spouse)
{
    if (IsAliveForFamilyLinks(*this) && spouse.IsValid())
        AddFormerSpouse(spouse);
}

void CCharacter::ForgetSpouse(const CCharacter& other)
{
    EraseFirstFamilyEntry(m_Spouses, other);
    EraseFirstFamilyEntry(m_FormerSpouses, other);
}

void CCharacter::AddLover(CCharacter& lover, bool withOpinion)
{
    if (&lover == this || !IsAliveForFamilyLinks(*this))
        return;
    if (m_RulerData != nullptr && lover.GetRulerData() != nullptr && !IsListedInFamily(m_RulerData->m_Lovers, lover))
        m_RulerData->m_Lovers.push_back(&lover);
    if (withOpinion && !HasOpinionModifierNamed(*this, lover, "opinion_lover"))
        AddOpinionModifier(lover, "opinion_lover", 1);
}

void CCharacter::RemoveLover(CCharacter& lover, bool removeFromList)
{
    if (!IsAliveForFamilyLinks(*this))
        return;
    if (removeFromList && m_RulerData != nullptr)
        EraseFirstFamilyEntry(m_RulerData->m_Lovers, lover);
    if (HasOpinionModifierNamed(*this, lover, "opinion_lover"))
        RemoveOpinionModifiersOf(lover, "opinion_lover");
    if (!HasOpinionModifierNamed(*this, lover, "opinion_former_lover"))
        AddOpinionModifier(lover, "opinion_former_lover", 1);
}

void CCharacter::EndAllLoverRelations()
{
    if (m_RulerData == nullptr)
        return;
    const std::vector<CCharacter*> lovers = m_RulerData->m_Lovers;
    for (CCharacter* lover : lovers) {
        lover->RemoveLover(*this, true);
        RemoveLover(*lover, false);
    }
    m_RulerData->m_Lovers.clear();
}

bool CCharacter::Outranks(const CCharacter& ranker, const CCharacter& character)
{
    return ranker.IsValid() && IsAliveForFamilyLinks(ranker) &&
           ranker.GetPrimaryTitle().GetTier() > character.GetPrimaryTitle().GetTier();
}

bool CCharacter::IsCloserKinThan(const CCharacter& head, const CCharacter& character, const CCharacter& other)
{
    if (&character == &head)
        return true;
    const int32_t own = KinClassOfKind(character.GetRelationKind(head, true));
    if (own == 0)
        return false;
    if (!other.IsValid())
        return true;
    const int32_t theirs = &other == &head ? 0 : KinClassOfKind(other.GetRelationKind(head, true));
    return theirs < own;
}

CCharacter& CCharacter::GetMarriageTieHead(CCharacter& character)
{
    CCharacter& father = character.GetFather();
    CCharacter& mother = character.GetMother();
    if (Outranks(father, character))
        return father;
    if (Outranks(mother, character))
        return mother;
    std::vector<CCharacter*> siblings;
    for (CCharacter* parent : {&father, &mother}) {
        if (!parent->IsValid())
            continue;
        for (CCharacter* sibling : parent->GetChildren()) {
            if (siblings.size() < 64 && sibling != &character && !IsListedInFamily(siblings, *sibling))
                siblings.push_back(sibling);
        }
    }
    CCharacter* outranking = nullptr;
    for (CCharacter* sibling : siblings) {
        if (&character.GetLiege() == sibling)
            return *sibling;
        if (outranking == nullptr && Outranks(*sibling, character))
            outranking = sibling;
    }
    return outranking != nullptr ? *outranking : character;
}

void CCharacter::AddMarriageTies(CCharacter& first, CCharacter& second, bool byFamilyHeads)
{
    if (!first.IsValid() || !second.IsValid())
        return;
    if (!byFamilyHeads && (!IsAliveForFamilyLinks(first) || !IsAliveForFamilyLinks(second)))
        return;
    CCharacter& employerA = first.GetEmployer();
    CCharacter& employerB = second.GetEmployer();
    if (&employerA == &employerB && IsCloserKinThan(employerA, first, employerB) &&
        IsCloserKinThan(employerA, second, employerA))
        return;
    CCharacter& headA = byFamilyHeads ? GetMarriageTieHead(first) : employerA;
    CCharacter& headB = byFamilyHeads ? GetMarriageTieHead(second) : employerB;
    bool addedA = false;
    bool addedB = false;
    if (&headA != &first && &headA != &second && IsCloserKinThan(headA, first, headB)) {
        AddTieToRecord(headA, second, first, second, byFamilyHeads);
        addedA = true;
    }
    if (&headB != &first && &headB != &second && IsCloserKinThan(headB, second, headA)) {
        AddTieToRecord(headB, first, first, second, byFamilyHeads);
        addedB = true;
    }
    if (addedA && addedB && &headA != &headB)
        AddTieToRecord(headA, headB, first, second, byFamilyHeads);
}
