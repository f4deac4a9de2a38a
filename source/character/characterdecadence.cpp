// CCharacter: dynasty membership and the decadence a member adds to its dynasty each month.
#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

void CCharacter::SetDynasty(CDynasty& dynasty)
{
    if (m_Dynasty == &dynasty)
        return;
    m_Dynasty->RemoveMember(*this);
    m_Dynasty = &dynasty;
    dynasty.AddMember(*this);
}

CFixedPoint64 CCharacter::GetDecadenceGain(CString*) const
{
    if (!CDynasty::IsLivingMember(*this) || !IsAliveNow() || IsFemale() ||
        GetAge() < NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE)
        return CFixedPoint64();
    if (&GetEmployer().GetDynasty() != m_Dynasty)
        return CFixedPoint64();
    const CTrait& decadent = CTraitDatabase::Instance().FindByKey("decadent");
    if (!decadent.IsValid() || !HasTrait(decadent.GetIndex()))
        return CFixedPoint64();

    int32_t tier = 0;
    for (const CLandedTitle* title : GetDemesne().GetTitles())
        tier = std::max(tier, title->GetTier());
    CFixedPoint gain;
    switch (tier) {
    case TITLE_TIER_EMPIRE:
        gain = NDefines::NDecadence::BASE_EMPEROR_GAIN;
        break;
    case TITLE_TIER_KINGDOM:
        gain = NDefines::NDecadence::BASE_KING_GAIN;
        break;
    case TITLE_TIER_DUCHY:
        gain = NDefines::NDecadence::BASE_DUKE_GAIN;
        break;
    case TITLE_TIER_COUNTY:
        gain = NDefines::NDecadence::BASE_COUNT_GAIN;
        break;
    case TITLE_TIER_BARONY:
        gain = NDefines::NDecadence::BASE_BARON_GAIN;
        break;
    default:
        gain = NDefines::NDecadence::BASE_UNLANDED_GAIN;
        break;
    }
    constexpr int64_t One = CFixedPoint64::Scale;
    const auto fromThousandths = [](int64_t thousandths) { return thousandths * One / 1000; };
    const int64_t base = fromThousandths(gain.GetRaw());
    const int64_t realm = One + fromThousandths(int64_t(m_Dynasty->GetRealmSize()) *
                                                NDefines::NDecadence::REALM_SIZE_MULTIPLIER.GetRaw());
    const int64_t sized = (base * realm) >> CFixedPoint64::FractionBits;
    const int64_t fraction = m_Dynasty->GetDemesneFraction();
    const int64_t spread = fraction <= 1000
                               ? NDefines::NDecadence::DEMESNE_FRACTION_MULT_NEG.GetRaw() * (1000 - fraction) / 1000
                               : NDefines::NDecadence::DEMESNE_FRACTION_MULT_POS.GetRaw() * (fraction - 1000) / 1000;
    const int64_t demesne = One + fromThousandths(spread);
    return CFixedPoint64::FromRaw((sized * demesne) >> CFixedPoint64::FractionBits);
}
