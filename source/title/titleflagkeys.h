// The yes/no keys of a landed title's block, each naming one title flag: the save writer writes three of
// the groups in their places of the block; the reader takes every group.
#pragma once

#include <cstdint>
#include <span>

#include "korvathlib/lexer/keywords.h"
#include "source/title/titletypes.h"

struct STitleFlagKey
{
    int32_t keyword;
    int32_t flag;
};

// Written together after the title's history and dates.
inline constexpr STitleFlagKey TitleBandFlagKeys[] = {
    {KW_temporary, TITLE_FLAG_TEMPORARY},
    {KW_adventurer, TITLE_FLAG_ADVENTURER},
    {KW_major_revolt, TITLE_FLAG_MAJOR_REVOLT},
    {KW_rebels, TITLE_FLAG_REBELS},
    {KW_custom_graphics, TITLE_FLAG_CUSTOM_GRAPHICS},
    {KW_has_coa_graphics, TITLE_FLAG_HAS_COA_GRAPHICS},
};

// The crown laws, written after the law votes.
inline constexpr STitleFlagKey TitleCrownLawFlagKeys[] = {
    {KW_set_crown_city_charters_only, TITLE_FLAG_SET_CROWN_CITY_CHARTERS_ONLY},
    {KW_set_the_kings_peace, TITLE_FLAG_SET_THE_KINGS_PEACE},
    {KW_set_the_kings_full_peace, TITLE_FLAG_SET_THE_KINGS_FULL_PEACE},
    {KW_set_protected_inheritance, TITLE_FLAG_SET_PROTECTED_INHERITANCE},
    {KW_set_appoint_generals, TITLE_FLAG_SET_APPOINT_GENERALS},
    {KW_set_appoint_regents, TITLE_FLAG_SET_APPOINT_REGENTS},
    {KW_set_allow_title_revokation, TITLE_FLAG_SET_ALLOW_TITLE_REVOKATION},
    {KW_set_allow_free_infidel_revokation, TITLE_FLAG_SET_ALLOW_FREE_INFIDEL_REVOKATION},
    {KW_set_allow_free_revokation, TITLE_FLAG_SET_ALLOW_FREE_REVOKATION},
    {KW_set_tribal_vassal_levy_control, TITLE_FLAG_SET_TRIBAL_VASSAL_LEVY_CONTROL},
    {KW_set_tribal_vassal_tax_income, TITLE_FLAG_SET_TRIBAL_VASSAL_TAX_INCOME},
    {KW_duchy_revokation, TITLE_FLAG_DUCHY_REVOKATION},
    {KW_vice_royalty_revokation, TITLE_FLAG_VICE_ROYALTY_REVOKATION},
};

// Written after the crown laws.
inline constexpr STitleFlagKey TitleFurtherFlagKeys[] = {
    {KW_feminist, TITLE_FLAG_FEMINIST},
    {KW_have_gender_laws, TITLE_FLAG_HAVE_GENDER_LAWS},
    {KW_allows_matrilineal_marriage, TITLE_FLAG_ALLOWS_MATRILINEAL_MARRIAGE},
    {KW_set_councilor_faction_join_restriction, TITLE_FLAG_SET_COUNCILOR_FACTION_JOIN_RESTRICTION},
    {KW_cannot_cancel_vote, TITLE_FLAG_CANNOT_CANCEL_VOTE},
    {KW_grant, TITLE_FLAG_GRANT},
    {KW_vice_royalty, TITLE_FLAG_VICE_ROYALTY},
    {KW_nomad, TITLE_FLAG_NOMAD},
};

// Read from content and saves; the writer writes these in other forms or not at all.
inline constexpr STitleFlagKey TitleReadOnlyFlagKeys[] = {
    {KW_landless, TITLE_FLAG_LANDLESS},
    {KW_mercenary, TITLE_FLAG_MERCENARY},
    {KW_replace_captain_on_death, TITLE_FLAG_REPLACE_CAPTAIN_ON_DEATH},
    {KW_active, TITLE_FLAG_ACTIVE},
    {KW_dynamic, TITLE_FLAG_DYNAMIC},
    {KW_custom_name, TITLE_FLAG_CUSTOM_NAME},
    {KW_usurpation_abides_allow, TITLE_FLAG_USURPATION_ABIDES_ALLOW},
    {KW_primary, TITLE_FLAG_PRIMARY},
    {KW_independent, TITLE_FLAG_INDEPENDENT},
    {KW_caliphate, TITLE_FLAG_CALIPHATE},
    {KW_tribe, TITLE_FLAG_TRIBE},
    {KW_holy_order, TITLE_FLAG_HOLY_ORDER},
    {KW_location_ruler_title, TITLE_FLAG_LOCATION_RULER_TITLE},
    {KW_top_de_jure_capital, TITLE_FLAG_TOP_DE_JURE_CAPITAL},
    {KW_has_top_de_jure_capital, TITLE_FLAG_HAS_TOP_DE_JURE_CAPITAL},
    {KW_creation_requires_capital, TITLE_FLAG_CREATION_REQUIRES_CAPITAL},
    {KW_dynasty_title_names, TITLE_FLAG_DYNASTY_TITLE_NAMES},
    {KW_used_for_dynasty_names, TITLE_FLAG_USED_FOR_DYNASTY_NAMES},
    {KW_purple_born_heirs, TITLE_FLAG_PURPLE_BORN_HEIRS},
    {KW_assimilate, TITLE_FLAG_ASSIMILATE},
    {KW_can_be_claimed, TITLE_FLAG_CAN_BE_CLAIMED},
    {KW_can_be_usurped, TITLE_FLAG_CAN_BE_USURPED},
};

// Every group the reader takes.
inline constexpr std::span<const STitleFlagKey> TitleFlagKeyGroups[] = {TitleBandFlagKeys, TitleCrownLawFlagKeys,
                                                                        TitleFurtherFlagKeys, TitleReadOnlyFlagKeys};
