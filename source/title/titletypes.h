// Title tiers, the flag numbers of landed titles and the tier of a title key.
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
// The tier the title files give a key: with '_' as its second character, c 2, d 3, k 4 and e 5 by the first
// letter and 1 for any other letter; every other key is a barony too.
int32_t TitleFileTierFromKey(const CString& key);

// The flags of a landed title: eight bytes A to H, flag = byte x 8 + bit. Most are named after the yes/no key
// of the title files and saves that sets them.
enum ETitleFlag : int32_t
{
    // A
    TITLE_FLAG_SHORT_NAME = 0,
    // The title's block gave a colour of its own.
    TITLE_FLAG_OWN_COLOR = 1,
    TITLE_FLAG_CANNOT_CANCEL_VOTE = 2,
    TITLE_FLAG_LOCATION_RULER_TITLE = 3,
    TITLE_FLAG_INVESTITURE_KING = 4,
    TITLE_FLAG_INVESTITURE_OTHER = 5,
    TITLE_FLAG_SET_THE_KINGS_PEACE = 6,
    TITLE_FLAG_SET_THE_KINGS_FULL_PEACE = 7,
    // B: the crown laws.
    TITLE_FLAG_SET_PROTECTED_INHERITANCE = 8,
    TITLE_FLAG_SET_APPOINT_REGENTS = 9,
    TITLE_FLAG_SET_APPOINT_GENERALS = 10,
    TITLE_FLAG_SET_CROWN_CITY_CHARTERS_ONLY = 11,
    TITLE_FLAG_SET_ALLOW_TITLE_REVOKATION = 12,
    TITLE_FLAG_SET_ALLOW_FREE_INFIDEL_REVOKATION = 13,
    TITLE_FLAG_SET_TRIBAL_VASSAL_LEVY_CONTROL = 14,
    TITLE_FLAG_SET_TRIBAL_VASSAL_TAX_INCOME = 15,
    // C
    TITLE_FLAG_SET_ALLOW_FREE_REVOKATION = 16,
    TITLE_FLAG_DUCHY_REVOKATION = 17,
    TITLE_FLAG_VICE_ROYALTY_REVOKATION = 18,
    TITLE_FLAG_LANDLESS = 19,
    TITLE_FLAG_TEMPORARY = 20,
    TITLE_FLAG_ADVENTURER = 21,
    TITLE_FLAG_REBELS = 22,
    TITLE_FLAG_MAJOR_REVOLT = 23,
    // D
    TITLE_FLAG_CUSTOM_GRAPHICS = 24,
    TITLE_FLAG_HAS_COA_GRAPHICS = 25,
    TITLE_FLAG_PRIMARY = 26,
    TITLE_FLAG_CALIPHATE = 27,
    TITLE_FLAG_TRIBE = 28,
    TITLE_FLAG_INDEPENDENT = 29,
    TITLE_FLAG_HOLY_ORDER = 30,
    TITLE_FLAG_MERCENARY = 31,
    // E
    // The title exists in the current world; cleared when it is destroyed but kept.
    TITLE_FLAG_ACTIVE = 32,
    TITLE_FLAG_HISTORY_VACANT = 33,
    TITLE_FLAG_DYNASTY_TITLE_NAMES = 34,
    TITLE_FLAG_CREATION_REQUIRES_CAPITAL = 35,
    TITLE_FLAG_TOP_DE_JURE_CAPITAL = 36,
    TITLE_FLAG_HAS_TOP_DE_JURE_CAPITAL = 37,
    TITLE_FLAG_PURPLE_BORN_HEIRS = 38,
    // Created during play.
    TITLE_FLAG_DYNAMIC = 39,
    // F
    TITLE_FLAG_CUSTOM_NAME = 40,
    // The barony's holding is a family palace.
    TITLE_FLAG_FAMILY_PALACE_BARONY = 41,
    TITLE_FLAG_ASSIMILATE = 42,
    // Some religion counts the title among its holy sites.
    TITLE_FLAG_HOLY_SITE = 43,
    TITLE_FLAG_USED_FOR_DYNASTY_NAMES = 44,
    TITLE_FLAG_GRANT = 45,
    TITLE_FLAG_VICE_ROYALTY = 46,
    TITLE_FLAG_NOMAD = 47,
    // G
    TITLE_FLAG_HISTORICAL_NOMAD = 48,
    TITLE_FLAG_CAN_CHANGE_TO_NOMAD_ON_START = 49,
    TITLE_FLAG_REPLACE_CAPTAIN_ON_DEATH = 50,
    TITLE_FLAG_SET_COUNCILOR_FACTION_JOIN_RESTRICTION = 51,
    TITLE_FLAG_FEMINIST = 52,
    TITLE_FLAG_HAVE_GENDER_LAWS = 53,
    TITLE_FLAG_ALLOWS_MATRILINEAL_MARRIAGE = 54,
    // Set while the command that creates a title works on it.
    TITLE_FLAG_BEING_CREATED = 55,
    // H
    TITLE_FLAG_COUNCIL_SUCCESSION_VOTE = 56,
    TITLE_FLAG_HISTORY_INDEPENDENT = 57,
    TITLE_FLAG_CAN_BE_CLAIMED = 58,
    TITLE_FLAG_CAN_BE_USURPED = 59,
    // A capital key has been read.
    TITLE_FLAG_CAPITAL_READ = 60,
    TITLE_FLAG_COPIES_BASE_HISTORY = 61,
    TITLE_FLAG_USURPATION_ABIDES_ALLOW = 62,

    TITLE_FLAG_BYTE_COUNT = 8,
};
