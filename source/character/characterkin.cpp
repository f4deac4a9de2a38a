// CCharacter: the heir a ruler designates, and the close kin that rank highest or rule the largest realm.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/title/landedtitle.h"

namespace {

bool IsLandedNow(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
}

bool IsAliveKin(const CCharacter& character)
{
    return character.IsValid() && character.IsAliveNow();
}

// Visits the close kin in rank order: the character, its children each followed by theirs, then the father
// with his other children and his parents, then the mother with her children and her parents; a parent's
// branch only while the parent lives.
template <class Visit>
void VisitKinByRank(const CCharacter& self, Visit&& visit)
{
    for (CCharacter* child : self.GetChildren()) {
        visit(*child);
        for (CCharacter* grandchild : child->GetChildren())
            visit(*grandchild);
    }
    CCharacter& father = self.GetFather();
    if (IsAliveKin(father)) {
        visit(father);
        for (CCharacter* sibling : father.GetChildren()) {
            if (sibling != &self)
                visit(*sibling);
        }
        if (IsAliveKin(father.GetFather()))
            visit(father.GetFather());
        if (IsAliveKin(father.GetMother()))
            visit(father.GetMother());
    }
    CCharacter& mother = self.GetMother();
    if (IsAliveKin(mother)) {
        visit(mother);
        for (CCharacter* sibling : mother.GetChildren())
            visit(*sibling);
        if (IsAliveKin(mother.GetFather()))
            visit(mother.GetFather());
        if (IsAliveKin(mother.GetMother()))
            visit(mother.GetMother());
    }
}

int32_t KinRealmSize(const CCharacter& character)
{
    return character.GetRealmBlock() != nullptr ? character.GetCachedBaronyCount() : 0;
}

}  // namespace

CCharacter& CCharacter::GetDesignatedHeir() const
{
    return m_RulerData != nullptr && m_RulerData->m_RealmBlock != nullptr ? GetDemesne().GetDesignatedHeir()
                                                                          : GetNullCharacter();
}

void CCharacter::SetDesignatedHeir(CCharacter& heir)
{
    if (!IsValid() || m_RulerData == nullptr || m_RulerData->m_RealmBlock == nullptr)
        return;
    CDemesne& demesne = EnsureDemesne();
    if (&demesne.GetDesignatedHeir() == &heir)
        return;
    demesne.SetDesignatedHeir(heir);
    // The succession of the realm's titles reads the heir: the realm is worked out again.
    SetRealmFlagA();
    MarkRealmStrengthStale();
}

int32_t CCharacter::GetHighestKinTier() const
{
    int32_t best = IsLandedNow(*this) ? GetFirstTitleTier() : 0;
    VisitKinByRank(*this, [&best](const CCharacter& kin) { best = std::max(best, kin.GetFirstTitleTier()); });
    return best;
}

CCharacter& CCharacter::GetHighestRankedKin(int32_t& tier, bool onlyUnlanded) const
{
    tier = IsLandedNow(*this) ? GetFirstTitleTier() : 0;
    CCharacter* best = const_cast<CCharacter*>(this);
    VisitKinByRank(*this, [&](CCharacter& kin) {
        if (onlyUnlanded) {
            const bool offmap =
                kin.GetRulerData() != nullptr && (kin.GetRulerData()->m_Flags4 & RULER4_OFFMAP_RULER) != 0;
            if (!offmap && (kin.GetFamilyPalaceTitle().IsValid() || kin.GetGovernment().IsRepublic()))
                return;
        }
        const int32_t kinTier = kin.GetFirstTitleTier();
        if (kinTier > tier) {
            tier = kinTier;
            best = &kin;
        }
    });
    return *best;
}

CCharacter& CCharacter::GetKinWithLargestRealm() const
{
    int32_t best = IsLandedNow(*this) ? KinRealmSize(*this) : 0;
    CCharacter* found = const_cast<CCharacter*>(this);
    const auto compare = [&](CCharacter& kin) {
        if (const int32_t size = KinRealmSize(kin); size > best) {
            best = size;
            found = &kin;
        }
    };
    for (CCharacter* child : m_Children) {
        if (!IsAliveKin(*child))
            continue;
        for (CCharacter* grandchild : child->GetChildren()) {
            if (IsAliveKin(*grandchild))
                compare(*grandchild);
        }
        compare(*child);
    }
    for (CCharacter* parent : {m_Father, m_Mother}) {
        if (!IsAliveKin(*parent))
            continue;
        for (CCharacter* sibling : parent->GetChildren()) {
            if (IsAliveKin(*sibling))
                compare(*sibling);
        }
        compare(*parent);
        if (IsAliveKin(parent->GetFather()))
            compare(parent->GetFather());
        if (IsAliveKin(parent->GetMother()))
            compare(parent->GetMother());
    }
    return *found;
}
