// CCharacter: values derived from the realm for other rules: the tax factors of opinion, vassal limit and
// demesne size, the candidate a theocratic vassal supports for head of its faith and the holy sites held.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/liegeclimb.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace derivedvalues {

// Thousandths, as defines keep them, in 1/32768ths; truncated.
CFixedPoint64 FromThousandths(int64_t thousandths)
{
    return CFixedPoint64::FromRaw(thousandths * CFixedPoint64::Scale / CFixedPoint::Scale);
}

const CFixedPoint64 One = CFixedPoint64::FromRaw(CFixedPoint64::Scale);

// A claimant under the holder of the kingdom above the vassal's primary title is worth this much more.
constexpr int32_t SameKingdomClaimantBonus = 30;
// The religious head judging itself as a candidate.
constexpr int32_t SelfAsHeadPenalty = 100;

CCharacter& DeJureKingdomHolder(const CCharacter& character)
{
    CLandedTitle* title = &character.GetPrimaryTitle();
    while (title->IsValid() && title->GetTier() < TITLE_TIER_KINGDOM)
        title = &title->GetDeJureLiege();
    return title->IsValid() && title->GetTier() == TITLE_TIER_KINGDOM ? title->GetHolder() : GetNullCharacter();
}

}  // namespace derivedvalues

bool IsMetClimbingRisingTiers(const CCharacter& character, const CCharacter& target, int32_t firstTier)
{
    const CCharacter* current = &character.GetLiege();
    int32_t tier = firstTier;
    while (current != &target) {
        const CCharacter* next = &current->GetLiege();
        const int32_t nextTier = next->GetPrimaryTitle().GetTier();
        if (next == current || nextTier <= tier)
            return false;
        tier = nextTier;
        current = next;
    }
    return true;
}

CFixedPoint64 CCharacter::GetGovernmentOpinionFactor(const CCharacter& other) const
{
    if (IsGovernmentInList(*m_Government, other.GetGovernment().GetList(GOVERNMENT_FORCED_CONTRACT)))
        return derivedvalues::One;
    const int32_t opinion = GetOpinionOf(other);
    if (opinion >= 0)
        return derivedvalues::One;
    // No floor: a hatred beyond -100 makes the factor negative.
    return derivedvalues::One + CFixedPoint64::FromRaw(int64_t(opinion) * CFixedPoint64::Scale / 100);
}

CFixedPoint64 CCharacter::GetVassalLimitTaxFactor() const
{
    const CDemesne& demesne = GetDemesne();
    // No penalty until the realm rules have worked the limit out.
    if (demesne.GetVassalLimit() < 0)
        return derivedvalues::One;
    const int32_t excess = demesne.CountVassalsOfKind(true) - demesne.GetVassalLimit();
    if (excess <= 0)
        return derivedvalues::One;
    const CFixedPoint x = CFixedPoint::FromRaw(NDefines::NDiplomacy::VASSAL_LIMIT_TAX_MULTIPLIER.GetRaw() * excess);
    const CFixedPoint sum = NDefines::NDiplomacy::VASSAL_LIMIT_TAX_BASE + CFixedPoint::Multiply(x, x);
    const int32_t penalty = std::clamp(sum.GetRaw() / 100, 0, CFixedPoint::Scale);
    return derivedvalues::One - derivedvalues::FromThousandths(penalty);
}

CFixedPoint64 CCharacter::GetDemesneTaxFactor()
{
    const CDemesne& demesne = EnsureDemesne();
    if (demesne.GetDemesneLimit() < 0)
        return derivedvalues::One;
    const int32_t excess = demesne.CountHoldings(true, true, false) - demesne.GetDemesneLimit();
    if (excess <= 0)
        return derivedvalues::One;
    CFixedPoint64 factor =
        derivedvalues::One -
        derivedvalues::FromThousandths(int64_t(excess) * NDefines::NEconomy::OVER_MAX_DEMESNE_TAX_PENALTY.GetRaw());
    // Added, not taken off: a ruler holding a county softens the penalty.
    if (GetFirstCounty().GetTier() == TITLE_TIER_COUNTY)
        factor += derivedvalues::FromThousandths(200);
    return std::max(factor, CFixedPoint64());
}

CCharacter& CCharacter::ChooseSupportedCandidate() const
{
    if (GetRealmBlock() == nullptr)
        return GetNullCharacter();
    CCharacter& liege = *m_Liege;
    if (!m_Government->IsTheocracy() || !m_Religion->GetSetting(RELIGION_SETTING_investiture) ||
        &liege.GetReligion() != m_Religion)
        return liege;
    const CLandedTitle& head = CTitleDatabase::Instance().GetReligiousHeadTitle(*m_Religion);
    if (!head.IsValid())
        return liege;
    CCharacter& holder = head.GetHolder();
    const int32_t forHead = GetOpinionOf(holder) - (&holder == this ? derivedvalues::SelfAsHeadPenalty : 0);
    const int32_t forLiege = GetOpinionOf(liege);
    CCharacter* choice = forHead >= forLiege ? &holder : &liege;
    int32_t best = std::max(forHead, forLiege);
    const CCharacter& king = derivedvalues::DeJureKingdomHolder(*this);
    head.GetClaimants().ForEach([&](CCharacter* claimant) {
        int32_t value = GetOpinionOf(*claimant);
        if (king.IsValid() && claimant->IsVassalOf(king, false))
            value += derivedvalues::SameKingdomClaimantBonus;
        if (value > best) {
            best = value;
            choice = claimant;
        }
    });
    return *choice;
}

void CCharacter::UpdateSupportedCandidate()
{
    if (CCharRealmBlock* block = GetRealmBlock(); block != nullptr)
        block->m_PreferredAuthority = &ChooseSupportedCandidate();
}

uint32_t CCharacter::CountHolySiteHolders() const
{
    if (!m_Religion->IsValid())
        return 0;
    uint32_t count = 0;
    for (const CLandedTitle* site : m_Religion->GetHolySites()) {
        const CCharacter& holder = site->GetHolder();
        if (&site->GetHolding() != &GetNullSettlement() && holder.IsValid() &&
            (&holder == this || IsMetClimbingRisingTiers(holder, *this, holder.GetLiege().GetPrimaryTitle().GetTier())))
            ++count;
    }
    return count;
}
