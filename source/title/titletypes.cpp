// The rank keys of the title tiers.
#include "source/title/titletypes.h"

#include "korvathlib/cstring.h"

CString TitleTierRankKey(int32_t tier)
{
    static const char* const keys[TITLE_RANK_COUNT] = {"baron", "count", "duke", "king", "emperor"};
    return tier >= 1 && tier <= TITLE_RANK_COUNT ? CString(keys[tier - 1]) : CString();
}
