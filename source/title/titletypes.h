// Title tiers: their count and the rank key of each.
#pragma once

#include <cstdint>

class CString;

// Tiers of landed titles run from 1 (barony) to 5 (empire) where they name ranks.
inline constexpr int32_t TITLE_RANK_COUNT = 5;

// "baron", "count", "duke", "king" or "emperor" for tiers 1 to 5; empty for any other number.
CString TitleTierRankKey(int32_t tier);
