// CCharacter: what one character is to another (father, cousin, wife, friend ...), the word for it, and
// which kin the marriage rules forbid.
#include <algorithm>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// The keys of the relation kinds; a pair is female / male.
struct SRelationKey
{
    const char* female;
    const char* male;
};

// clang-format off
const SRelationKey RelationKeys[RELATION_KIND_COUNT] = {
    {"REL_MOTHER", nullptr}, {"REL_FATHER", nullptr}, {"REL_SON", nullptr}, {"REL_DAUGHTER", nullptr},
    {"REL_TWIN_MALE", nullptr}, {"REL_TWIN_FEMALE", nullptr}, {"REL_BROTHER", nullptr}, {"REL_SISTER", nullptr},
    {"REL_HALF_BROTHER", nullptr}, {"REL_HALF_SISTER", nullptr}, {"REL_FATHERS_FATHER", nullptr},
    {"REL_FATHERS_MOTHER", nullptr}, {"REL_MOTHERS_FATHER", nullptr}, {"REL_MOTHERS_MOTHER", nullptr},
    {"REL_FATHERS_BROTHER", nullptr}, {"REL_MOTHERS_BROTHER", nullptr}, {"REL_FATHERS_SISTER", nullptr},
    {"REL_MOTHERS_SISTER", nullptr}, {"REL_SONS_SON", nullptr}, {"REL_SONS_DAUGHTER", nullptr},
    {"REL_DAUGHTERS_SON", nullptr}, {"REL_DAUGHTERS_DAUGHTER", nullptr}, {"REL_BROTHERS_SON", nullptr},
    {"REL_BROTHERS_DAUGHTER", nullptr}, {"REL_SISTERS_SON", nullptr}, {"REL_SISTERS_DAUGHTER", nullptr},
    {"REL_COUSIN_FEMALE", "REL_COUSIN_MALE"}, {"REL_GREAT_FATHERS_FATHER", nullptr},
    {"REL_GREAT_FATHERS_MOTHER", nullptr}, {"REL_GREAT_MOTHERS_FATHER", nullptr},
    {"REL_GREAT_MOTHERS_MOTHER", nullptr}, {"REL_HUSBAND", nullptr}, {"REL_WIFE", nullptr},
    {"REL_FIRSTWIFE", nullptr}, {"REL_FATHER_IN_LAW", nullptr}, {"REL_MOTHER_IN_LAW", nullptr},
    {"REL_BROTHER_IN_LAW", nullptr}, {"REL_SISTER_IN_LAW", nullptr}, {"REL_SON_IN_LAW", nullptr},
    {"REL_DAUGHTER_IN_LAW", nullptr}, {"REL_SISTER_WIFE", nullptr}, {"REL_MOTHER_WIFE", nullptr},
    {"REL_DAUGHTER_WIFE", nullptr}, {"REL_NIECE_WIFE", nullptr}, {"REL_AUNT_WIFE", nullptr},
    {"REL_COUSIN_WIFE", nullptr}, {"REL_WIFE", nullptr}, {"REL_WIFE", nullptr}, {"REL_BROTHER_HUSBAND", nullptr},
    {"REL_SON_HUSBAND", nullptr}, {"REL_FATHER_HUSBAND", nullptr}, {"REL_NEPHEW_HUSBAND", nullptr},
    {"REL_UNCLE_HUSBAND", nullptr}, {"REL_COUSIN_HUSBAND", nullptr}, {"REL_HUSBAND", nullptr},
    {"REL_HUSBAND", nullptr}, {"REL_LOVER_FEMALE", "REL_LOVER_MALE"}, {"REL_FRIEND_FEMALE", "REL_FRIEND_MALE"},
    {"REL_RIVAL_FEMALE", "REL_RIVAL_MALE"}, {nullptr, nullptr},
};
// clang-format on

bool IsListed(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

// A valid character equal to the other.
bool IsSame(const CCharacter& valid, const CCharacter& other)
{
    return valid.IsValid() && &valid == &other;
}

// Dead for the in-law and matrilineal tests: dying, or outside its dates.
bool IsDeadForKin(const CCharacter& character)
{
    return character.IsMarkedToDie() || !character.IsAliveOrDying();
}

// The wife's kind toward her husband: the first wife when she ends a list of several.
int32_t WifeKind(const CCharacter& wife, const CCharacter& husband)
{
    const std::vector<CCharacter*>& spouses = husband.GetSpouses();
    return spouses.size() > 1 && spouses.back() == &wife ? 33 : 32;
}

// The ancestor kind of the subject toward the other, 59 when none.
int32_t AncestorKind(const CCharacter& subject, const CCharacter& other)
{
    const bool male = !subject.IsFemale();
    const CCharacter& s = subject.GetFather();
    const CCharacter& m = subject.GetMother();
    const CCharacter& f = other.GetFather();
    const CCharacter& mo = other.GetMother();
    if (mo.IsValid()) {
        const CCharacter& mf = mo.GetFather();
        const CCharacter& mm = mo.GetMother();
        if (mf.IsValid()) {
            if (&subject == &mf)
                return 12;
            if (IsSame(mf.GetFather(), subject))
                return 29;
            if (IsSame(mf.GetMother(), subject))
                return 30;
            if (&s == &mf)
                return male ? 15 : 17;
        }
        if (mm.IsValid()) {
            if (&subject == &mm)
                return 13;
            if (IsSame(mm.GetFather(), subject))
                return 29;
            if (IsSame(mm.GetMother(), subject))
                return 30;
            if (&m == &mm)
                return male ? 15 : 17;
        }
        const bool throughM = &mo != &m && (IsSame(mf, m.GetFather()) || IsSame(mm, m.GetMother()));
        const bool throughS = &mo != &s && (IsSame(mf, s.GetFather()) || IsSame(mm, s.GetMother()));
        if (throughM || throughS)
            return 26;
    }
    if (!f.IsValid())
        return RELATION_NONE;
    const int32_t uncle = male ? 14 : 16;
    const CCharacter& ff = f.GetFather();
    const CCharacter& fm = f.GetMother();
    if (ff.IsValid()) {
        if (&subject == &ff)
            return 10;
        if (IsSame(ff.GetFather(), subject))
            return 27;
        if (IsSame(ff.GetMother(), subject))
            return 28;
        if (&s == &ff)
            return uncle;
    }
    if (fm.IsValid()) {
        if (&subject == &fm)
            return 11;
        if (IsSame(fm.GetFather(), subject))
            return 27;
        if (IsSame(fm.GetMother(), subject))
            return 28;
        if (&m == &fm)
            return uncle;
    }
    const bool throughS = &f != &s && (IsSame(ff, s.GetFather()) || IsSame(fm, s.GetMother()));
    const bool throughM = &f != &m && (IsSame(ff, m.GetFather()) || IsSame(fm, m.GetMother()));
    return throughS || throughM ? 26 : RELATION_NONE;
}

// The child's other parent: its father for a mother, its mother for a father.
const CCharacter& OtherParent(const CCharacter& child, const CCharacter& parent)
{
    return &child.GetMother() == &parent ? child.GetFather() : child.GetMother();
}

}  // namespace

int32_t CCharacter::GetRelationKind(const CCharacter& other, bool skipFriends) const
{
    if (!IsValid() || !other.IsValid())
        return RELATION_NONE;
    const bool male = !IsFemale();
    const bool spouse = IsSpouse(other);
    const CCharacter& s = *m_Father;
    const CCharacter& m = *m_Mother;
    const CCharacter& f = other.GetFather();
    const CCharacter& mo = other.GetMother();
    if (this == &mo)
        return spouse ? 41 : 0;
    if (this == &f)
        return spouse ? 50 : 1;
    if (&other == &s || &other == &m)
        return spouse ? (male ? 49 : 42) : (male ? 2 : 3);
    const bool sameFather = s.IsValid() && &f == &s;
    const bool sameMother = m.IsValid() && &mo == &m;
    if (sameFather && sameMother) {
        const bool twin = &GetTwin() == &other;
        if (male)
            return spouse ? 48 : (twin ? 4 : 6);
        return spouse ? 40 : (twin ? 5 : 7);
    }
    if (sameFather || sameMother)
        return spouse ? (male ? 48 : 40) : (male ? 8 : 9);
    if (s.IsValid() && (&other == &s.GetFather() || &other == &s.GetMother()))
        return spouse ? (male ? 54 : 46) : (male ? 18 : 19);
    if (m.IsValid() && (&other == &m.GetFather() || &other == &m.GetMother()))
        return spouse ? (male ? 54 : 46) : (male ? 20 : 21);
    if (s.IsValid() && (IsSame(s.GetFather(), f) || IsSame(s.GetMother(), mo)))
        return spouse ? (male ? 51 : 43) : (male ? 22 : 23);
    if (m.IsValid() && (IsSame(m.GetFather(), f) || IsSame(m.GetMother(), mo)))
        return spouse ? (male ? 51 : 43) : (male ? 24 : 25);
    const int32_t ancestor = AncestorKind(*this, other);
    if (spouse) {
        switch (ancestor) {
        case 11:
        case 13:
            return 47;
        case 14:
        case 15:
            return 52;
        case 16:
        case 17:
            return 44;
        case 26:
            return male ? 53 : 45;
        case 10:
        case 12:
            return 55;
        default:
            return male ? 31 : WifeKind(*this, other);
        }
    }
    if (ancestor != RELATION_NONE)
        return ancestor;
    if (IsLover(other))
        return 56;
    const int32_t inLaw = GetInLawKind(other);
    if (inLaw != RELATION_NONE || skipFriends)
        return inLaw;
    if (IsFriendOf(other))
        return 57;
    if (IsRivalOf(other))
        return 58;
    return RELATION_NONE;
}

int32_t CCharacter::GetInLawKind(const CCharacter& other) const
{
    int32_t kind = RELATION_NONE;
    for (const CCharacter* partner : other.GetSpouses()) {
        if (partner == this)
            return IsFemale() ? WifeKind(*this, other) : 31;
        if (partner->IsMarkedToDie() || kind != RELATION_NONE || IsDeadForKin(*partner))
            continue;
        if (IsSame(*m_Father, partner->GetFather())) {
            kind = IsFemale() ? 37 : 36;
        } else if (&partner->GetFather() == this) {
            kind = 34;
        } else if (&partner->GetMother() == this) {
            kind = 35;
        } else if (IsSame(*m_Mother, partner->GetMother())) {
            kind = IsFemale() ? 37 : 36;
        }
    }
    if (other.IsConsort(*this))
        return IsFemale() ? 32 : 31;
    if (kind != RELATION_NONE)
        return kind;
    for (const CCharacter* spouse : m_Spouses) {
        if (!spouse->IsValid() || IsDeadForKin(*spouse))
            continue;
        if (&other == &spouse->GetFather() || &other == &spouse->GetMother())
            return IsFemale() ? 39 : 38;
    }
    return RELATION_NONE;
}

CString GetRelationKeyText(int32_t kind, bool female)
{
    if (kind < 0 || kind >= RELATION_KIND_COUNT || RelationKeys[kind].female == nullptr)
        return CString();
    const SRelationKey& key = RelationKeys[kind];
    return LocalizeKnownKey(female || key.male == nullptr ? key.female : key.male);
}

CString CCharacter::GetRelationTypeName(const CCharacter& other, bool acquaintance) const
{
    if (!IsValid() || !other.IsValid())
        return CString();
    const bool female = IsFemale();
    const auto word = [female](const char* femaleKey, const char* maleKey) {
        return LocalizeKnownKey(female ? femaleKey : maleKey);
    };
    const int32_t kind = GetRelationKind(other, false);
    const bool consortOf = m_RulerData != nullptr && m_RulerData->m_ConsortOf == &other;
    if (kind == 56 && consortOf)
        return word("REL_CONSORT", "REL_CONSORT_MALE");
    const CString text = GetRelationKeyText(kind, female);
    if (!text.empty())
        return text;
    if (consortOf)
        return word("REL_CONSORT", "REL_CONSORT_MALE");
    if (m_Dynasty->IsValid() && m_Dynasty == &other.GetDynasty())
        return word("REL_RELATIVE_FEMALE", "REL_RELATIVE_MALE");
    if (other.GetRulerData() != nullptr && other.GetRulerData()->m_Guardian == this)
        return word("REL_GUARDIAN_FEMALE", "REL_GUARDIAN_MALE");
    if (m_RulerData != nullptr && m_RulerData->m_Guardian == &other)
        return word("REL_WARD_FEMALE", "REL_WARD_MALE");
    if (&other.GetLiege() == this && &other != this)
        return word("REL_LIEGE_FEMALE", "REL_LIEGE_MALE");
    if (&other.GetEmployer() == this && other.IsImprisoned())
        return word("REL_CAPTOR_FEMALE", "REL_CAPTOR_MALE");
    if (m_Liege == &other && &other != this) {
        if (GetJob().IsValid())
            return GetJob().GetName();
        if (!GetDemesne().GetTitles().empty())
            return word("REL_VASSAL_FEMALE", "REL_VASSAL_MALE");
        return word("COURTIER_FEMALE", "COURTIER_MALE");
    }
    return acquaintance ? word("REL_ACQUAINTANCE_FEMALE", "REL_ACQUAINTANCE_MALE") : CString();
}

bool CCharacter::IsForbiddenKin(const CCharacter& other, bool otherKin, bool uncleNiece, bool cousin, int32_t* weight,
                                bool sibling, bool parentChild, bool spouse, bool spouseCombination) const
{
    const int32_t kind = GetRelationKind(other, true);
    bool forbidden = false;
    int32_t kinWeight = 0;
    const auto rule = [&](bool applies, int32_t value) {
        forbidden = applies;
        kinWeight = value;
    };
    // clang-format off
    switch (kind) {
    case 0: case 1: case 2: case 3:
        rule(parentChild, 50);
        break;
    case 31: case 32:
        rule(spouse && parentChild, 50);
        break;
    case 4: case 5: case 6: case 7:
        rule(sibling, 50);
        break;
    case 8: case 9:
        rule(sibling, 25);
        break;
    case 14: case 15: case 16: case 17: case 22: case 23: case 24: case 25: case 43: case 44: case 51: case 52:
        rule(uncleNiece, 25);
        break;
    case 26: case 45: case 53:
        rule(cousin, 13);
        break;
    case 40: case 48:
        rule(sibling && spouseCombination, 50);
        break;
    case 41: case 42: case 49: case 50:
        rule(parentChild && spouseCombination, 50);
        break;
    case 10: case 11: case 12: case 13: case 18: case 19: case 20: case 21: case 46: case 47: case 54: case 55:
        rule(otherKin, 25);
        break;
    default:
        break;
    }
    // clang-format on
    if (forbidden && weight != nullptr)
        *weight = kinWeight;
    return forbidden;
}

bool CCharacter::IsForbiddenKinForMarriage(const CCharacter& other, int32_t* weight) const
{
    const auto allowed = [&](EReligionSetting setting) {
        return m_Religion->GetSetting(setting) || other.GetReligion().GetSetting(setting);
    };
    const bool parentChild = !allowed(RELIGION_SETTING_pc_marriage);
    return IsForbiddenKin(other, parentChild, !allowed(RELIGION_SETTING_psc_marriage),
                          !allowed(RELIGION_SETTING_cousin_marriage), weight, !allowed(RELIGION_SETTING_bs_marriage),
                          parentChild, true, true);
}

bool CCharacter::IsMatrilinealPartnerOf(const CCharacter& other) const
{
    const bool partner =
        (m_RulerData != nullptr && m_RulerData->m_Betrothed == &other) || IsSpouse(other) || IsConsort(other);
    if (!partner)
        return false;
    if ((GetRelationWith(other).GetFlags2() & DIPLO2_MATRILINEAL_UNION) != 0)
        return true;
    // A union recorded without the mark shows it in its children.
    for (const CCharacter* child : m_Children) {
        if (child->HasBastardTrait() || &OtherParent(*child, *this) != &other)
            continue;
        if (&child->GetDynasty() == &child->GetMother().GetDynasty() &&
            &child->GetDynasty() != &child->GetFather().GetDynasty())
            return true;
    }
    return false;
}

CCharacter& CCharacter::GetHigherRankedParent() const
{
    const int32_t fatherTier = m_Father->GetPrimaryTitle().GetTier();
    const int32_t motherTier = m_Mother->GetPrimaryTitle().GetTier();
    if (m_Father->IsValid() && m_Father->IsMatrilinealPartnerOf(*m_Mother))
        return fatherTier > motherTier ? *m_Father : *m_Mother;
    return motherTier > fatherTier ? *m_Mother : *m_Father;
}

bool CCharacter::IsFriendOf(const CCharacter& other) const
{
    return m_RulerData != nullptr && IsListed(m_RulerData->m_Friends, other);
}

bool CCharacter::IsRivalOf(const CCharacter& other) const
{
    return m_RulerData != nullptr && IsListed(m_RulerData->m_Rivals, other);
}

bool CCharacter::IsImprisoned() const
{
    return m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_PRISONER) != 0;
}

void CCharacter::AddSiblingsVia(const CCharacter& excluded, std::vector<CCharacter*>& family, bool grandchildren) const
{
    for (CCharacter* child : m_Children) {
        if (!child->IsValid() || child == &excluded)
            continue;
        if (!IsListed(family, *child))
            family.push_back(child);
        if (!grandchildren)
            continue;
        for (CCharacter* grandchild : child->GetChildren()) {
            if (!IsListed(family, *grandchild))
                family.push_back(grandchild);
        }
    }
}

void CCharacter::GetCloseFamily(std::vector<CCharacter*>& family, bool grandchildren, bool nephews, bool grandparents,
                                bool uncles, bool greatUncles) const
{
    const auto add = [&family](CCharacter& member) {
        if (member.IsValid() && !IsListed(family, member))
            family.push_back(&member);
    };
    for (CCharacter* child : m_Children) {
        add(*child);
        if (grandchildren) {
            for (CCharacter* grandchild : child->GetChildren())
                add(*grandchild);
        }
    }
    for (CCharacter* parent : {m_Father, m_Mother}) {
        if (!parent->IsValid())
            continue;
        add(*parent);
        parent->AddSiblingsVia(*this, family, nephews);
        if (grandparents) {
            add(parent->GetFather());
            add(parent->GetMother());
        }
        if (uncles) {
            parent->GetFather().AddSiblingsVia(*parent, family, false);
            parent->GetMother().AddSiblingsVia(*parent, family, false);
        }
        if (greatUncles) {
            for (CCharacter* grandparent : {&parent->GetFather(), &parent->GetMother()}) {
                if (!grandparent->IsValid())
                    continue;
                grandparent->GetFather().AddSiblingsVia(*grandparent, family, false);
                grandparent->GetMother().AddSiblingsVia(*grandparent, family, false);
            }
        }
    }
    // The character itself makes room for the last entry.
    auto self = std::find(family.begin(), family.end(), this);
    if (self != family.end()) {
        *self = family.back();
        family.pop_back();
    }
}
