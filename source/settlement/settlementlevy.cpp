// CSettlement: the sources of a holding's troops, its garrison and its levy maxima.
#include "source/character/character.h"
#include "source/government/government.h"
#include "source/modifier/modifiertypes.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"

namespace {

// Tribal holdings take their empty-slot bonuses unless the holder's government prefers other holdings.
bool TakesTribalBonus(int32_t type, const CCharacter& holder)
{
    if (type != HOLDING_TRIBAL)
        return false;
    const CGovernment& government = holder.GetGovernment();
    if (!government.IsValid())
        return true;
    for (const int32_t preferred : government.GetHoldingList(GOVERNMENT_PREFERRED_HOLDINGS)) {
        if (preferred == HOLDING_TRIBAL)
            return true;
    }
    return false;
}

CFixedPoint OnePlus(CFixedPoint value)
{
    return CFixedPoint::FromRaw(CFixedPoint::Scale + value.GetRaw());
}

}  // namespace

int32_t HoldingLevyModifierKind(int32_t type)
{
    switch (type) {
    case HOLDING_CASTLE:
    case HOLDING_FORT:
        return MODIFIER_KIND_CASTLE_LEVY_SIZE;
    case HOLDING_TEMPLE:
        return MODIFIER_KIND_TEMPLE_LEVY_SIZE;
    case HOLDING_TRIBAL:
    case HOLDING_NOMAD:
        return MODIFIER_KIND_TRIBAL_LEVY_SIZE;
    case HOLDING_HOSPITAL:
        return MODIFIER_KIND_HOSPITAL_LEVY_SIZE;
    default:
        return MODIFIER_KIND_CITY_LEVY_SIZE;
    }
}

int32_t CSettlement::GetLevySources(const CModifier* (&sources)[MaxLevySources],
                                    CFixedPoint (&weights)[MaxLevySources]) const
{
    int32_t count = 0;
    const auto add = [&](const CModifier& modifier) {
        if (count >= MaxLevySources)
            return;
        sources[count] = &modifier;
        weights[count] = CFixedPoint::FromRaw(CFixedPoint::Scale);
        ++count;
    };
    add(m_Modifier);
    CLandedTitle& barony = GetBaronyTitle();
    if (barony.IsValid()) {
        if (const CModifier* laws = barony.GetDeJureLawTitle().GetLawModifier())
            add(*laws);
    }
    const CCharacter& holder = barony.GetHolder();
    const CReligion& religion = holder.GetReligion();
    if (religion.IsValid()) {
        if (!religion.GetUnitModifier().IsEmpty())
            add(religion.GetUnitModifier());
        if (!religion.GetUnitHomeModifier().IsEmpty() && m_Province != nullptr &&
            IsSameReligion(religion, m_Province->GetReligion()))
            add(religion.GetUnitHomeModifier());
    }
    // Governments' unit modifiers and councillors' job actions join once they exist.
    return count;
}

CMilitaryComposition CSettlement::GetLevyComposition() const
{
    const CModifier* sources[MaxLevySources] = {};
    CFixedPoint weights[MaxLevySources];
    const int32_t count = GetLevySources(sources, weights);
    static constexpr int32_t Kinds[] = {MODIFIER_KIND_GARRISON_SIZE};
    CMilitaryComposition garrison;
    garrison.SetMaxFromWeightedModifiers(std::span(sources, size_t(count)), std::span(weights, size_t(count)), Kinds);
    garrison.Scale(OnePlus(m_GarrisonSizeBonus));
    if (TakesTribalBonus(m_Type, GetOwner())) {
        for (CFixedPoint& maximum : garrison.m_Max)
            maximum = CFixedPoint::FromRaw(
                int32_t(int64_t(maximum.GetRaw()) * OnePlus(m_TribalGarrisonBonus).GetRaw() / CFixedPoint::Scale));
    }
    const CMilitaryComposition& home = GetLevy();
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type)
        garrison.m_Current[type] += home.m_Current[type];
    garrison.Clamp();
    garrison.m_Current[UNIT_TYPE_GALLEYS] = garrison.m_Max[UNIT_TYPE_GALLEYS] = CFixedPoint();
    return garrison;
}

void CSettlement::CalcLevyMaximum(CMilitaryComposition& composition, bool clamp) const
{
    if (IsExtraHolding()) {
        for (CFixedPoint& maximum : composition.m_Max)
            maximum = CFixedPoint();
    } else {
        const CModifier* sources[MaxLevySources] = {};
        CFixedPoint weights[MaxLevySources];
        const int32_t count = GetLevySources(sources, weights);
        const int32_t kinds[] = {MODIFIER_KIND_LEVY_SIZE, HoldingLevyModifierKind(m_Type)};
        composition.SetMaxFromWeightedModifiers(std::span(sources, size_t(count)), std::span(weights, size_t(count)),
                                                kinds);
        const int64_t bonus = OnePlus(m_LevySizeBonus).GetRaw();
        for (CFixedPoint& maximum : composition.m_Max)
            maximum = CFixedPoint::FromRaw(int32_t(int64_t(maximum.GetRaw()) * bonus / CFixedPoint::Scale));
        // The over-demesne penalty comes with the demesne's holding limit.
        if (TakesTribalBonus(m_Type, GetOwner())) {
            const int64_t tribal = OnePlus(m_TribalLevyBonus).GetRaw();
            for (CFixedPoint& maximum : composition.m_Max) {
                const int32_t raised = int32_t(int64_t(maximum.GetRaw()) * tribal / CFixedPoint::Scale);
                maximum = CFixedPoint::FromRaw(raised - raised % CFixedPoint::Scale);
            }
        }
    }
    if (m_Province == nullptr || !m_Province->GetTemplate().IsCoastal())
        composition.m_Max[UNIT_TYPE_GALLEYS] = CFixedPoint();
    if (clamp)
        composition.Clamp();
}
