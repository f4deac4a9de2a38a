// Title tiers: their count, the rank key of each and the tier of a title key.
#pragma once

#include <cstdint>

class CString;

enum ETitleTier : int32_t
{
    // The tier of the null title.
    TITLE_TIER_NONE = 0,
    TITLE_TIER_BARONY = 1,
    TITLE_TIER_COUNTY = 2,
    TITLE_TIER_DUCHY = 3,
    TITLE_TIER_KINGDOM = 4,
    TITLE_TIER_EMPIRE = 5,
};

// Tiers of landed titles run from 1 (barony) to 5 (empire) where they name ranks.
inline constexpr int32_t TITLE_RANK_COUNT = 5;

// "baron", "count", "duke", "king" or "emperor" for tiers 1 to 5; empty for any other number.
CString TitleTierRankKey(int32_t tier);

// The tier a title key's first letter names: b 1 (barony), c 2, d 3, k 4, e 5 (empire); 0 for any other.
int32_t TitleTierFromKey(const CString& key);
