// CCharacter: the spouse list, the ties a union makes between two families and the end of a consort link.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/title/landedtitle.h"

namespace {

bool IsSpouseListAlive(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return character.IsValid() && character.IsAliveNow() && (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0);
}

// How near the kinship of the kind is: parents, children and siblings 50, the rest of the family and
// spouses 25, no kin 0; cousins and in-laws -1, which never count as closer.
int32_t SpousesKinClass(int32_t kind)
{
    if (kind >= 0 && kind <= 9)
        return 50;
    if (kind == 26 || (kind >= 34 && kind <= 39))
        return -1;
    if (kind >= 56)
        return 0;
    return 25;
}

// The tie (first, second) joins the record of the two unless it holds it already.
void AddSpousesTie(CCharacter& holder, CCharacter& partner, const CCharacter& first, const CCharacter& second)
{
    CDiplomaticRelation& relation = holder.GetOrCreateRelationWith(partner, false);
    if (relation.IsValid() && !relation.HasMarriageTie(first.GetId(), second.GetId()))
        relation.AddMarriageTie({first.GetId(), second.GetId()});
}

}  // namespace

bool CCharacter::IsCloserKinThan(const CCharacter& relative, const CCharacter& character, const CCharacter& other)
{
    if (&character == &relative)
        return true;
    const int32_t own = SpousesKinClass(relative.GetRelationKind(character, true));
    if (own < 0)
        return false;
    if (!other.IsValid())
        return true;
    const int32_t theirs =
        &other == &relative ? 0 : std::max(0, SpousesKinClass(relative.GetRelationKind(other, true)));
    return theirs < own;
}

void CCharacter::AddSpouse(CCharacter& spouse, bool append)
{
    if (!IsSpouseListAlive(*this) || !IsSpouseListAlive(spouse))
        return;
    const bool matrilineal = (GetRelationWith(spouse).GetFlags2() & DIPLO2_MATRILINEAL_UNION) != 0;
    if (IsFemale() == matrilineal && !m_Dynasty->IsValid() && spouse.GetDynasty().IsValid()) {
        const uint32_t seed = uint32_t(GetAge() + spouse.GetAge()) + GetId() + spouse.GetId();
        const CString name =
            GenerateDynastyName(spouse.GetCulture(), GetNullTitle(), *m_Father, *m_Mother, false, false, seed, spouse);
        SetDynasty(CDynastyDatabase::Instance().CreateDynasty(spouse.GetCulture(), name, spouse.GetReligion()));
    }
    if (std::find(m_Spouses.begin(), m_Spouses.end(), &spouse) != m_Spouses.end())
        return;
    if (!m_Spouses.empty() && !append)
        m_Spouses.insert(m_Spouses.begin(), &spouse);
    else
        m_Spouses.push_back(&spouse);
}

void CCharacter::AddMarriageTies(CCharacter& first, CCharacter& second, bool byFamilyHeads)
{
    if (!first.IsValid() || !second.IsValid())
        return;
    if (!byFamilyHeads && (!first.IsAliveNow() || !second.IsAliveNow()))
        return;
    CCharacter& firstEmployer = first.GetEmployer();
    CCharacter& secondEmployer = second.GetEmployer();
    if (&firstEmployer == &secondEmployer && IsCloserKinThan(firstEmployer, first, secondEmployer) &&
        IsCloserKinThan(firstEmployer, second, firstEmployer))
        return;
    CCharacter& firstHead = firstEmployer;
    CCharacter& secondHead = secondEmployer;
    bool firstAdded = false;
    if (&firstHead != &first && &firstHead != &second && IsCloserKinThan(firstHead, first, secondHead)) {
        AddSpousesTie(firstHead, second, first, second);
        firstAdded = true;
    }
    bool secondAdded = false;
    if (&secondHead != &first && &secondHead != &second && IsCloserKinThan(secondHead, second, firstHead)) {
        AddSpousesTie(secondHead, first, first, second);
        secondAdded = true;
    }
    if (firstAdded && secondAdded && &firstHead != &secondHead)
        AddSpousesTie(firstHead, secondHead, first, second);
}

void CCharacter::RemoveConsort(CCharacter& consort)
{
    if (m_RulerData == nullptr || !consort.IsAliveNow())
        return;
    std::erase(m_RulerData->m_Consorts, &consort);
    if (CCharRulerData* other = consort.GetRulerData(); other != nullptr) {
        if (other->m_ConsortOf == this)
            other->m_ConsortOf = &GetNullCharacter();
        other->m_Flags4 |= RULER4_REFRESH_RELATIONS;
    }
    m_RulerData->m_Flags4 |= RULER4_REFRESH_RELATIONS;
}
