// CReligiousTitle: the score an elector gives a candidate for the head of its religion.
#include <algorithm>
#include <cstdint>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character/electorrecord.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// A whole number times a factor of three decimals, truncated toward zero.
int64_t ElectorScoreTimes(int64_t value, CFixedPoint factor)
{
    return value * 1000 * factor.GetRaw() / 1000 / 1000;
}

// A value of three decimals times a factor, truncated toward zero to a whole number.
int64_t ElectorScoreTimesFixed(CFixedPoint value, CFixedPoint factor)
{
    return int64_t(value.GetRaw()) * factor.GetRaw() / 1000 / 1000;
}

int32_t ElectorScoreFundsFrom(const CCharacter& head, const CCharacter& giver)
{
    const CCharRulerData* ruler = head.GetRulerData();
    if (ruler == nullptr || ruler->m_ElectorRecord == nullptr || !giver.IsValid())
        return 0;
    return ruler->m_ElectorRecord->GetFundsFrom(giver.GetPersistentId());
}

// The culture the head's seat stands for: the capital province's when its county follows the elector
// title's faith, else that of the head's first county, else the head's own.
const CCulture& ElectorScoreReferenceCulture(const CLandedTitle& headTitle, const CCharacter& head,
                                             const CReligion& religion)
{
    const CMap* map = CMap::AccessInstance();
    const uint16_t capital = headTitle.GetCapital();
    if (map != nullptr && capital != 0 && capital < map->GetProvinceCount()) {
        const CProvince& province = map->GetProvince(capital);
        if (&province.GetCountyTitle().GetHolder().GetReligion() == &religion)
            return province.GetCulture();
    }
    const CLandedTitle& county = head.GetFirstCounty();
    if (county.IsValid() && county.GetCulture().IsValid())
        return county.GetCulture();
    return head.GetCulture();
}

}  // namespace

int32_t CReligiousTitle::GetCandidateScore(const CReligiousTitle& electorTitle, const CCharacter& elector,
                                           const CCharacter& candidate)
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr)
        return 0;
    const CLandedTitle& headTitle = titles->GetReligiousHeadTitle(electorTitle.GetReligion());
    const CCharacter& head = headTitle.GetHolder();
    if (!head.IsValid() || !candidate.IsValid())
        return 0;
    if (&titles->GetReligiousHeadTitle(candidate.GetReligion()).GetHolder() == &candidate)
        return 0;
    const CCharRulerData* ruler = candidate.GetRulerData();
    if ((ruler != nullptr && ruler->m_Incapacitated) || candidate.IsImprisoned())
        return 0;

    using namespace NDefines::NReligion;
    int64_t score = 0;
    if (&elector != &candidate) {
        score += ElectorScoreTimes(elector.GetOpinionOf(candidate), ELECTOR_TITLE_OPINION_FACTOR);
        score += ElectorScoreTimes(candidate.GetDemesne().GetRealmTierScore(true), ELECTOR_TITLE_REALM_POWER_FACTOR);
    }
    if (&elector == &head) {
        // Up the candidate's lieges (through suzerains where there are any), at most five steps.
        int64_t funds = 0;
        int64_t opinions = 0;
        int32_t count = 1;
        const CCharacter* walker = &candidate;
        for (int32_t step = 0; step < 5; ++step) {
            const CCharacter& suzerain = walker->GetSuzerain();
            if ((!walker->IsValid() || &walker->GetLiege() == walker) && !suzerain.IsValid())
                break;
            funds += ElectorScoreFundsFrom(head, *walker);
            opinions += elector.GetOpinionOf(*walker);
            walker = suzerain.IsValid() ? &suzerain : &walker->GetLiege();
            ++count;
        }
        funds += ElectorScoreFundsFrom(head, *walker);
        opinions += elector.GetOpinionOf(*walker);
        score += ElectorScoreTimes(funds, ELECTOR_TITLE_CAMPAIGN_FUND_FACTOR);
        score += opinions * ELECTOR_TITLE_OPINION_FACTOR.GetRaw() / count / 1000;
    }
    const CCulture& culture = ElectorScoreReferenceCulture(headTitle, head, electorTitle.GetReligion());
    if (culture.IsValid()) {
        if (&candidate.GetCulture() == &culture)
            score += ELECTOR_TITLE_CULTURE_FACTOR;
        else if (&candidate.GetCulture().GetGroup() == &culture.GetGroup())
            score += ELECTOR_TITLE_CULTURE_GROUP_FACTOR;
    }
    int64_t churchOpinion = 0;
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    for (uint16_t index : candidate.GetTraits())
        churchOpinion += traits.GetTrait(index).GetOpinion(TRAIT_OPINION_CHURCH);
    score += ElectorScoreTimes(churchOpinion, ELECTOR_TRAITS_FACTOR);
    const uint16_t headCapital = head.GetCapital();
    if (headCapital != 0 && candidate.GetActionLocationDesc(nullptr) == headCapital)
        score += ELECTOR_TITLE_AT_CAPITAL_FACTOR;
    score += ElectorScoreTimes(candidate.GetNaturalAttribute(ATTRIBUTE_LEARNING), ELECTOR_TITLE_LEARNING_FACTOR);
    score += ElectorScoreTimesFixed(candidate.GetPiety(), ELECTOR_TITLE_PIETY_FACTOR);
    score += ElectorScoreTimes(candidate.GetAge(), ELECTOR_TITLE_AGE_FACTOR);
    score += ElectorScoreTimesFixed(candidate.GetDynasty().GetTitleScore(), ELECTOR_FAMOUS_DYNASTY_FACTOR);
    return int32_t(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

int32_t CReligiousTitle::GetCandidateScoreFromHead(const CCharacter& candidate) const
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr)
        return 0;
    return GetCandidateScore(*this, titles->GetReligiousHeadTitle(GetReligion()).GetHolder(), candidate);
}
