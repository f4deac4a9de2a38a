// The rank score of a landed title and its sort key against a reference title.
#include "source/title/titlesortkey.h"

#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// The de jure chain is at most empire over kingdom over duchy over county over barony; a loop in broken
// content ends here.
constexpr int32_t TitleSortChainSteps = 8;

}  // namespace

int32_t CLandedTitle::GetRankScore() const
{
    const int32_t score = GetTier() * 1000;
    return GetTier() == TITLE_TIER_BARONY && IsPrimaryBarony() ? score + 1 : score;
}

int32_t TitleSortKey(const CLandedTitle& reference, const CLandedTitle& title)
{
    const int32_t key = title.GetRankScore();
    if (title.GetTier() <= TITLE_TIER_BARONY)
        return key;
    if (!reference.IsLandedTitle() || !reference.IsValid() || reference.GetTier() >= title.GetTier() ||
        title.GetDeJureVassals().empty())
        return key;
    const CLandedTitle* current = &reference;
    for (int32_t step = 0; step < TitleSortChainSteps; ++step) {
        current = &current->GetDeJureLiege();
        if (current == &title)
            return key + 250;
        if (!current->IsLandedTitle() || !current->IsValid())
            return key;
    }
    return key;
}
