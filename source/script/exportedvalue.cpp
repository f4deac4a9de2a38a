// CExportedValue: the names of the exportable values, their reader and the values of a character.
#include "source/script/exportedvalue.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// Every exportable name; a name's index is its place in the list, counted from 1.
const char* const ExportedValueNames[] = {
    "diplomacy",
    "martial",
    "stewardship",
    "intrigue",
    "learning",
    "base_health",
    "demesne_efficiency",
    "decadence",
    "dynasty_realm_power",
    "fertility",
    "infamy",
    "monthly_income",
    "plot_power",
    "population_factor",
    "relative_power_to_liege",
    "religion_authority",
    "scaled_wealth",
    "wealth",
    "yearly_income",
    "age",
    "ai_ambition",
    "ai_greed",
    "ai_honor",
    "ai_rationality",
    "ai_zeal",
    "among_most_powerful_vassals",
    "combat_rating",
    "demesne_garrison_size",
    "demesne_size",
    "health_traits",
    "imprisoned_days",
    "lifestyle_traits",
    "max_manpower",
    "num_of_baron_titles",
    "num_of_children",
    "num_of_claims",
    "num_of_consorts",
    "num_of_count_titles",
    "num_of_count_titles_in_realm",
    "num_of_duke_titles",
    "num_of_dynasty_members",
    "num_of_emperor_titles",
    "num_of_extra_landed_titles",
    "num_of_feuds",
    "num_of_friends",
    "num_of_holy_sites",
    "num_of_king_titles",
    "num_of_lovers",
    "num_of_plot_backers",
    "num_of_prisoners",
    "num_of_rivals",
    "num_of_subrealm_castles",
    "num_of_subrealm_cities",
    "num_of_subrealm_temples",
    "num_of_subrealm_tribes",
    "num_of_subrealm_empty_provinces",
    "num_of_demesne_castles",
    "num_of_demesne_cities",
    "num_of_demesne_temples",
    "num_of_demesne_tribes",
    "num_of_demesne_empty_provinces",
    "num_of_spouses",
    "num_of_titles",
    "num_of_trade_posts",
    "num_of_traits",
    "num_of_unique_dynasty_vassals",
    "num_of_vassals",
    "over_max_demesne_size",
    "over_vassal_limit",
    "personality_traits",
    "piety",
    "population",
    "population_and_manpower",
    "prestige",
    "realm_diplomacy",
    "realm_intrigue",
    "realm_learning",
    "realm_martial",
    "realm_stewardship",
    "realm_levies",
    "realm_levies_plus_allies",
    "max_realm_levies",
    "realm_size",
    "republic_total_num_of_trade_posts",
    "ruled_years",
    "score",
    "unused_manpower",
    "retinue_points_max",
    "retinue_points_used",
    "retinue_points_free",
    "dynastic_prestige",
    "society_currency",
    "health",
    "day",
    "month",
    "year",
    "day_of_birth",
    "month_of_birth",
    "year_of_birth",
    "num_vassals_with_minor_title",
    "total_years_played",
    "mercenary_siphon_factor",
    "num_fitting_characters_for_title",
    "num_of_buildings",
    "holding_tax_value",
    "holding_garrison",
    "holding_garrison_percent",
    "holding_raisable_levy",
    "holding_raisable_levy_percent",
    "holding_total_levy",
    "holding_total_levy_percent",
    "revolt_risk",
    "num_of_empty_holdings",
    "num_of_max_settlements",
    "num_of_settlements",
    "total_tax_value",
    "alternate_start_value",
    "alternate_start_max_value",
};

int32_t ExportedIndexOf(const char* name)
{
    return CExportedValue::GetGameValueIndex(CString(name));
}

// The demesne's titles of the tier; a character without a realm has no demesne.
bool ExportedTitlesOfTier(const CCharacter& character, int32_t tier, int64_t& count)
{
    if (character.GetRealmBlock() == nullptr)
        return false;
    count = 0;
    for (const CLandedTitle* title : character.GetDemesne().GetTitles())
        count += title->GetTier() == tier ? 1 : 0;
    return true;
}

// The character's value of the index in thousandths; false when the character's values do not hold it or
// it cannot be worked out for this character.
bool ExportedCharacterValue(const CCharacter& character, int32_t index, int64_t& value, bool& known)
{
    known = true;
    const CCharRulerData* ruler = character.GetRulerData();
    const CDate today = CCharacter::Today();
    const CDate birth = character.GetBirthDate();
    int64_t count = 0;
    struct STierName
    {
        const char* name;
        int32_t tier;
    };
    static const STierName tierNames[] = {{"num_of_baron_titles", TITLE_TIER_BARONY},
                                          {"num_of_count_titles", TITLE_TIER_COUNTY},
                                          {"num_of_duke_titles", TITLE_TIER_DUCHY},
                                          {"num_of_king_titles", TITLE_TIER_KINGDOM},
                                          {"num_of_emperor_titles", TITLE_TIER_EMPIRE}};
    for (const STierName& tierName : tierNames) {
        if (index == ExportedIndexOf(tierName.name)) {
            if (!ExportedTitlesOfTier(character, tierName.tier, count))
                return false;
            value = count * 1000;
            return true;
        }
    }
    static const char* const personality[AI_PERSONALITY_COUNT] = {"ai_ambition", "ai_rationality", "ai_honor",
                                                                  "ai_greed", "ai_zeal"};
    for (int32_t trait = 0; trait < AI_PERSONALITY_COUNT; ++trait) {
        if (index == ExportedIndexOf(personality[trait])) {
            if (ruler == nullptr)
                return false;
            value = int64_t(ruler->m_AIPersonality[trait]) * 1000;
            return true;
        }
    }
    if (index == ExportedIndexOf("wealth")) {
        value = ruler == nullptr ? 0 : character.GetWealth().GetRaw() * 1000 / CFixedPoint64::Scale;
    } else if (index == ExportedIndexOf("prestige")) {
        value = character.GetPrestige().GetRaw();
    } else if (index == ExportedIndexOf("piety")) {
        value = character.GetPiety().GetRaw();
    } else if (index == ExportedIndexOf("age")) {
        value = int64_t(character.GetAge()) * 1000;
    } else if (index == ExportedIndexOf("num_of_children")) {
        value = int64_t(character.CountLivingChildren()) * 1000;
    } else if (index == ExportedIndexOf("num_of_titles")) {
        if (character.GetRealmBlock() == nullptr)
            return false;
        value = int64_t(character.GetDemesne().GetTitles().size()) * 1000;
    } else if (index == ExportedIndexOf("num_of_vassals")) {
        if (character.GetRealmBlock() == nullptr)
            return false;
        value = int64_t(character.GetDemesne().GetDirectVassals().size()) * 1000;
    } else if (index == ExportedIndexOf("day")) {
        value = int64_t(today.GetDay()) * 1000;
    } else if (index == ExportedIndexOf("month")) {
        value = int64_t(today.GetMonth()) * 1000;
    } else if (index == ExportedIndexOf("year")) {
        value = int64_t(today.GetYear()) * 1000;
    } else if (index == ExportedIndexOf("day_of_birth")) {
        value = int64_t(birth.GetDay() + 1) * 1000;
    } else if (index == ExportedIndexOf("month_of_birth")) {
        value = int64_t(birth.GetMonth() + 1) * 1000;
    } else if (index == ExportedIndexOf("year_of_birth")) {
        value = int64_t(birth.GetYear()) * 1000;
    } else {
        known = false;
        return false;
    }
    return true;
}

}  // namespace

int32_t CExportedValue::GetGameValueIndex(const CString& name)
{
    // Two names are another name's value under a second name.
    const char* canonical = name == "treasury"                    ? "wealth"
                            : name == "alternate_start_min_value" ? "alternate_start_value"
                                                                  : name.c_str();
    for (size_t index = 0; index < std::size(ExportedValueNames); ++index) {
        if (std::strcmp(ExportedValueNames[index], canonical) == 0)
            return int32_t(index) + 1;
    }
    return 0;
}

bool CExportedValue::ReadKey(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_target:
    case KW_who: {
        CString text;
        parser.ReadString(text);
        if (!m_Who.Parse(text))
            parser.ReportMalformed();
        return true;
    }
    case KW_key:
        m_Key = parser.GetTokrhs().GetKind();
        return true;
    case KW_value:
        parser.ReadString(m_Name);
        m_Index = GetGameValueIndex(m_Name);
        if (m_Index == 0)
            LOG_LINE(LOG_KORVATH_ERROR) << m_Name << " is not an exportable value for export_to_variable effect."
                                        << std::endl;
        return true;
    default:
        return false;
    }
}

bool CExportedValue::Evaluate(const CScope& scope, int32_t& value) const
{
    const CCharacter& character = m_Who.IsSet() ? m_Who.Resolve(scope) : scope.GetCharacter();
    if (!character.IsValid())
        return false;
    int64_t exported = 0;
    bool known = false;
    if (!ExportedCharacterValue(character, m_Index, exported, known)) {
        if (!known)
            LOG_LINE(LOG_KORVATH_ERROR) << "Unknown character game value '" << m_Name
                                        << "' used in export_to_variable effect" << std::endl;
        return false;
    }
    value = int32_t(std::clamp<int64_t>(exported, INT32_MIN, INT32_MAX));
    return true;
}
