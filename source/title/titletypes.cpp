// The rank keys of the title tiers and the tier of a title key.
#include "source/title/titletypes.h"

#include "korvathlib/base/cstring.h"

CString TitleTierRankKey(int32_t tier)
{
    static const char* const keys[TITLE_RANK_COUNT] = {"baron", "count", "duke", "king", "emperor"};
    return tier >= 1 && tier <= TITLE_RANK_COUNT ? CString(keys[tier - 1]) : CString();
}

int32_t TitleTierFromKey(const CString& key)
{
    if (key.empty())
        return 0;
    switch (key[0]) {
    case 'b':
        return TITLE_TIER_BARONY;
    case 'c':
        return TITLE_TIER_COUNTY;
    case 'd':
        return TITLE_TIER_DUCHY;
    case 'k':
        return TITLE_TIER_KINGDOM;
    case 'e':
        return TITLE_TIER_EMPIRE;
    default:
        return TITLE_TIER_NONE;
    }
}

int32_t TitleFileTierFromKey(const CString& key)
{
    if (key.size() < 2 || key[1] != '_')
        return TITLE_TIER_BARONY;
    const int32_t tier = TitleTierFromKey(key);
    return tier == TITLE_TIER_NONE ? int32_t(TITLE_TIER_BARONY) : tier;
}
