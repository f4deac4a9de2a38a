// CCharacter: the caste and the religious branch a child takes from its parents.
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/settlement/settlement.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Castles and the steppe hold warriors (tier 2), towns and trade merchants (tier 0 or 1), temples priests
// (tier 3); any other holding takes every caste.
bool CasteFitsHolding(int32_t tier, int32_t holding)
{
    switch (holding) {
    case HOLDING_CASTLE:
    case HOLDING_TRIBAL:
    case HOLDING_NOMAD:
        return tier == 2;
    case HOLDING_CITY:
    case HOLDING_TRADE_POST:
    case HOLDING_FAMILY_PALACE:
        return tier == 0 || tier == 1;
    case HOLDING_TEMPLE:
        return tier == 3;
    default:
        return true;
    }
}

const CSettlement& CasteFirstHolding(const CCharacter& character)
{
    return character.GetDemesne().GetFirstValidHolding();
}

bool CasteParentFits(const CCharacter& parent, const CTrait& caste)
{
    const CSettlement& holding = CasteFirstHolding(parent);
    return holding.IsValid() && CasteFitsHolding(caste.GetCasteTier(), holding.GetType());
}

const CTrait& CasteFirstTraitWhere(const CCharacter& character, bool caste)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    for (uint16_t index : character.GetTraits()) {
        const CTrait& trait = traits.GetTrait(index);
        if (caste ? trait.GetCasteTier() > 0 : !trait.GetReligiousBranch().empty())
            return trait;
    }
    return traits.GetTrait(0);
}

}  // namespace

const CTrait& CCharacter::GetCasteTrait() const
{
    return CasteFirstTraitWhere(*this, true);
}

const CTrait& CCharacter::GetReligiousBranchTrait() const
{
    return CasteFirstTraitWhere(*this, false);
}

const CTrait& CCharacter::ChooseNewbornCaste() const
{
    const CCharacter& father = *m_Father;
    const CCharacter& mother = *m_Mother;
    const CTrait& fathers = father.GetCasteTrait();
    const CTrait& mothers = mother.GetCasteTrait();
    const bool matrilineal = father.IsMatrilinealPartnerOf(mother);
    if (!father.IsLanded() && !mother.IsLanded()) {
        if (!fathers.IsValid())
            return mothers;
        return mothers.IsValid() && matrilineal ? mothers : fathers;
    }
    if (CasteParentFits(father, fathers))
        return CasteParentFits(mother, mothers) && matrilineal ? mothers : fathers;
    if (CasteParentFits(mother, mothers))
        return mothers;
    const CSettlement& hisHolding = CasteFirstHolding(father);
    if (hisHolding.IsValid() && CasteFitsHolding(mothers.GetCasteTier(), hisHolding.GetType()))
        return mothers;
    const CSettlement& herHolding = CasteFirstHolding(mother);
    if (herHolding.IsValid() && CasteFitsHolding(fathers.GetCasteTier(), herHolding.GetType()))
        return fathers;
    return mothers.GetCasteTier() > fathers.GetCasteTier() ? mothers : fathers;
}

void CCharacter::InheritCaste()
{
    const CTrait& current = GetCasteTrait();
    if (current.IsValid())
        RemoveTrait(current.GetIndex());
    const CTrait& caste = ChooseNewbornCaste();
    if (caste.IsValid() && CanHaveTrait(caste))
        AddTrait(caste.GetIndex());
}

void CCharacter::InheritReligiousBranch()
{
    const CTrait& current = GetReligiousBranchTrait();
    if (current.IsValid())
        RemoveTrait(current.GetIndex());
    const CCharacter* source = m_Mother;
    if (const CCharRulerData* hers = source->GetRulerData(); hers != nullptr && (hers->m_Flags1 & RULER1_PRISONER) != 0)
        return;
    const CCharacter& husband = m_Mother->GetLatestSpouse(false);
    if (husband.IsValid() && &husband == m_Father && &husband.GetReligion() == m_Religion &&
        husband.GetReligiousBranchTrait().IsValid())
        source = &husband;
    const CTrait& branch = source->GetReligiousBranchTrait();
    if (&source->GetReligion() == m_Religion && branch.IsValid())
        AddTrait(branch.GetIndex());
}
