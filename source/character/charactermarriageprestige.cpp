// The prestige of a match: what each spouse gains for the house it marries into and for the rank of the
// partner's family, with the explanation shown to the first spouse.
#include <cstdlib>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/localizationhelpers.h"
#include "source/religion/religion.h"

namespace {

// The house's title score divided by the constant; -0.001 when the constant is 0.
CFixedPoint HousePrestigeOnMarriage(const CDynasty& dynasty)
{
    const int32_t divisor = NDefines::NCharacter::PRESTIGE_FROM_DYNASTY_ON_MARRIAGE_DIV;
    if (divisor == 0)
        return CFixedPoint::FromRaw(-1);
    const int64_t raw =
        int64_t(dynasty.GetTitleScore().GetRaw()) * CFixedPoint::Scale / (int64_t(divisor) * CFixedPoint::Scale);
    return CFixedPoint::FromRaw(int32_t(raw));
}

// A signed whole number in red when negative, green with a plus when positive, bare when zero.
CString ColouredMarriageNumber(int64_t value, bool negative)
{
    const CString digits = ToString(int32_t(std::llabs(value)));
    if (negative)
        return "\xA7R-" + digits + "\xA7!";
    if (value > 0)
        return "\xA7G+" + digits + "\xA7!";
    return digits;
}

// The rank term of a spouse of family tier own marrying into a family of tier partner: a gain is the full
// difference, a loss one tier smaller.
int32_t MarriageRankTerm(int32_t own, int32_t partner)
{
    const int32_t compared = partner < own ? partner + 1 : partner;
    return (compared - own) * NDefines::NCharacter::MARRIAGE_TIER_DIFF_PRESTIGE_MULT;
}

}  // namespace

void GetMarriagePrestige(const CCharacter& first, const CCharacter& second, CFixedPoint& firstPrestige,
                         CFixedPoint& secondPrestige, CString* explanation)
{
    if (!first.IsFemale() && first.GetReligion().GetMaxWives() > 1) {
        if (explanation != nullptr)
            *explanation = Localize("NO_PRESTIGE_MUSLIM_MARRIAGE");
        return;
    }
    const CDynasty& secondHouse = second.GetDynasty();
    firstPrestige = HousePrestigeOnMarriage(secondHouse);
    if (explanation != nullptr && secondHouse.IsValid()) {
        const int32_t raw = firstPrestige.GetRaw();
        *explanation = LocalizeWith2Vars("MARRYING_INTO_HOUSE", "HOUSE", secondHouse.GetName(), "PRESTIGE",
                                         ColouredMarriageNumber(raw / CFixedPoint::Scale, raw < 0));
    }
    secondPrestige = HousePrestigeOnMarriage(first.GetDynasty());

    int32_t firstTier = 0;
    int32_t secondTier = 0;
    first.GetHighestRankedKin(firstTier, true);
    second.GetHighestRankedKin(secondTier, true);
    const int32_t firstTerm = MarriageRankTerm(firstTier, secondTier);
    const int32_t secondTerm = MarriageRankTerm(secondTier, firstTier);
    if (firstTerm != 0) {
        if (explanation != nullptr) {
            if (!explanation->empty())
                *explanation += "\n";
            *explanation += LocalizeWith2Vars("MARRYING_PERSON_PRESTIGE", "PERSON_DESC", second.GetTitle(true),
                                              "PRESTIGE", ColouredMarriageNumber(firstTerm, firstTerm < 0));
        }
        firstPrestige = firstPrestige + CFixedPoint::FromRaw(firstTerm * CFixedPoint::Scale);
    }
    if (secondTerm != 0)
        secondPrestige = secondPrestige + CFixedPoint::FromRaw(secondTerm * CFixedPoint::Scale);
}
