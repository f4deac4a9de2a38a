// The fixed table of the 191 modifier kinds: key, localisation key, value format and which way is good.
#include "source/modifier/modifierkind.h"

#include <vector>

#include "korvathlib/lexer/tokenregistry.h"

namespace {

enum EKindFormat : uint8_t
{
    // Shown as a percentage, two decimals.
    KIND_PERCENT,
    // Two decimals.
    KIND_DECIMAL,
    // No decimals.
    KIND_INTEGER,
    // Two decimals, a per-month amount.
    KIND_MONTHLY,
};

struct SModifierKindRow
{
    const char* key;
    const char* localisationKey;
    EKindFormat format;
    bool goodWhenHigher;
};

// In number order: a kind's number is its position.
const SModifierKindRow ModifierKindRows[MODIFIER_KIND_COUNT] = {
    {"build_cost_modifier", "BUILD_COST", KIND_PERCENT, false},
    {"build_time_modifier", "BUILD_TIME", KIND_PERCENT, false},
    {"local_build_time_modifier", "LOCAL_BUILD_TIME_MODIFIER", KIND_PERCENT, false},
    {"local_build_cost_modifier", "LOCAL_BUILD_COST_MODIFIER", KIND_PERCENT, false},
    {"levy_size", "LEVY_SIZE", KIND_PERCENT, true},
    {"global_levy_size", "GLOBAL_LEVY_SIZE", KIND_PERCENT, true},
    {"minimum_revolt_risk", "MINIMUM_REVOLT_RISK", KIND_DECIMAL, false},
    {"local_revolt_risk", "LOCAL_REVOLT_RISK", KIND_PERCENT, false},
    {"global_revolt_risk", "GLOBAL_REVOLT_RISK", KIND_PERCENT, false},
    {"tax_income", "TAX_INCOME", KIND_DECIMAL, true},
    {"local_tax_modifier", "LOCAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"global_tax_modifier", "GLOBAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"city_tax_modifier", "CITY_TAX_MODIFIER", KIND_PERCENT, true},
    {"castle_tax_modifier", "CASTLE_TAX_MODIFIER", KIND_PERCENT, true},
    {"temple_tax_modifier", "TEMPLE_TAX_MODIFIER", KIND_PERCENT, true},
    {"tribal_tax_modifier", "TRIBAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"nomad_tax_modifier", "NOMAD_TAX_MODIFIER", KIND_PERCENT, true},
    {"city_vassal_tax_modifier", "CITY_VASSAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"castle_vassal_tax_modifier", "CASTLE_VASSAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"temple_vassal_tax_modifier", "TEMPLE_VASSAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"tribal_vassal_tax_modifier", "TRIBAL_VASSAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"city_vassal_min_levy", "CITY_VASSAL_MIN_LEVY", KIND_PERCENT, true},
    {"castle_vassal_min_levy", "CASTLE_VASSAL_MIN_LEVY", KIND_PERCENT, true},
    {"temple_vassal_min_levy", "TEMPLE_VASSAL_MIN_LEVY", KIND_PERCENT, true},
    {"tribal_vassal_min_levy", "TRIBAL_VASSAL_MIN_LEVY", KIND_PERCENT, true},
    {"city_vassal_max_levy", "CITY_VASSAL_MAX_LEVY", KIND_PERCENT, true},
    {"castle_vassal_max_levy", "CASTLE_VASSAL_MAX_LEVY", KIND_PERCENT, true},
    {"temple_vassal_max_levy", "TEMPLE_VASSAL_MAX_LEVY", KIND_PERCENT, true},
    {"tribal_vassal_max_levy", "TRIBAL_VASSAL_MAX_LEVY", KIND_PERCENT, true},
    {"land_morale", "LAND_MORALE", KIND_PERCENT, true},
    {"max_attrition", "MAX_ATTRITION", KIND_PERCENT, false},
    {"attrition", "ATTRITION", KIND_PERCENT, false},
    {"supply_limit", "SUPPLY_LIMIT", KIND_DECIMAL, true},
    {"fort_level", "FORT_LEVEL", KIND_DECIMAL, true},
    {"tech_growth_modifier", "MODIFIER_TECH_GROWTH_MODIFIER", KIND_PERCENT, true},
    {"tech_growth_modifier_military", "MODIFIER_TECH_GROWTH_MILITARY", KIND_PERCENT, true},
    {"tech_growth_modifier_economy", "MODIFIER_TECH_GROWTH_ECONOMY", KIND_PERCENT, true},
    {"tech_growth_modifier_culture", "MODIFIER_TECH_GROWTH_CULTURE", KIND_PERCENT, true},
    {"garrison_size", "GARRISON_SIZE", KIND_PERCENT, true},
    {"global_garrison_size", "GLOBAL_GARRISON_SIZE", KIND_PERCENT, true},
    {"monthly_character_wealth", "MONTHLY_CHARACTER_WEALTH", KIND_MONTHLY, true},
    {"monthly_character_prestige", "MONTHLY_CHARACTER_PRESTIGE", KIND_MONTHLY, true},
    {"monthly_character_piety", "MONTHLY_CHARACTER_PIETY", KIND_MONTHLY, true},
    {"land_organisation", "LAND_ORGANISATION", KIND_PERCENT, true},
    {"siege_speed", "SIEGE_SPEED", KIND_PERCENT, true},
    {"light_infantry", "LIGHT_INFANTRY", KIND_INTEGER, true},
    {"light_infantry_perc", "LIGHT_INFANTRY", KIND_PERCENT, true},
    {"light_infantry_morale", "LIGHT_INFANTRY_MORALE", KIND_PERCENT, true},
    {"light_infantry_offensive", "LIGHT_INFANTRY_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"light_infantry_defensive", "LIGHT_INFANTRY_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"heavy_infantry", "HEAVY_INFANTRY", KIND_INTEGER, true},
    {"heavy_infantry_perc", "HEAVY_INFANTRY", KIND_PERCENT, true},
    {"heavy_infantry_morale", "HEAVY_INFANTRY_MORALE", KIND_PERCENT, true},
    {"heavy_infantry_offensive", "HEAVY_INFANTRY_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"heavy_infantry_defensive", "HEAVY_INFANTRY_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"pikemen", "PIKEMEN", KIND_INTEGER, true},
    {"pikemen_perc", "PIKEMEN", KIND_PERCENT, true},
    {"pikemen_morale", "PIKEMEN_MORALE", KIND_PERCENT, true},
    {"pikemen_offensive", "PIKEMEN_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"pikemen_defensive", "PIKEMEN_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"light_cavalry", "LIGHT_CAVALRY", KIND_INTEGER, true},
    {"light_cavalry_perc", "LIGHT_CAVALRY", KIND_PERCENT, true},
    {"light_cavalry_morale", "LIGHT_CAVALRY_MORALE", KIND_PERCENT, true},
    {"light_cavalry_offensive", "LIGHT_CAVALRY_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"light_cavalry_defensive", "LIGHT_CAVALRY_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"knights", "KNIGHTS", KIND_INTEGER, true},
    {"knights_perc", "KNIGHTS", KIND_PERCENT, true},
    {"knights_morale", "KNIGHTS_MORALE", KIND_PERCENT, true},
    {"knights_offensive", "KNIGHTS_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"knights_defensive", "KNIGHTS_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"archers", "ARCHERS", KIND_INTEGER, true},
    {"archers_perc", "ARCHERS", KIND_PERCENT, true},
    {"archers_morale", "ARCHERS_MORALE", KIND_PERCENT, true},
    {"archers_offensive", "ARCHERS_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"archers_defensive", "ARCHERS_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"special_troops", "SPECIAL_TROOPS", KIND_INTEGER, true},
    {"special_troops_perc", "SPECIAL_TROOPS", KIND_PERCENT, true},
    {"special_troops_morale", "SPECIAL_TROOPS_MORALE", KIND_PERCENT, true},
    {"special_troops_offensive", "SPECIAL_TROOPS_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"special_troops_defensive", "SPECIAL_TROOPS_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"galleys", "GALLEYS", KIND_INTEGER, true},
    {"galleys_perc", "GALLEYS", KIND_PERCENT, true},
    {"galleys_morale", "GALLEYS_MORALE", KIND_PERCENT, true},
    {"galleys_offensive", "GALLEYS_OFFENSIVE_FIRE", KIND_PERCENT, true},
    {"galleys_defensive", "GALLEYS_DEFENSIVE_FIRE", KIND_PERCENT, true},
    {"martial", "MARTIAL_MOD", KIND_INTEGER, true},
    {"intrigue", "INTRIGUE_MOD", KIND_INTEGER, true},
    {"diplomacy", "DIPLOMACY_MOD", KIND_INTEGER, true},
    {"stewardship", "STEWARDSHIP_MOD", KIND_INTEGER, true},
    {"learning", "LEARNING_MOD", KIND_INTEGER, true},
    {"fertility", "FERTILITY_MOD", KIND_PERCENT, true},
    {"health", "HEALTH_MOD", KIND_DECIMAL, true},
    {"disease_defence", "MODIFIER_DISEASE_DEFENCE", KIND_PERCENT, true},
    {"levy_reinforce_rate", "MODIFIER_LEVY_REINFORCE_RATE", KIND_PERCENT, true},
    {"army_reinforce_rate", "MODIFIER_ARMY_REINFORCE_RATE", KIND_PERCENT, true},
    {"add_piety_modifier", "MODIFIER_ADD_PIETY", KIND_PERCENT, true},
    {"add_prestige_modifier", "MODIFIER_ADD_PRESTIGE", KIND_PERCENT, true},
    {"culture_flex", "MODIFIER_CULTURE_FLEX", KIND_PERCENT, false},
    {"religion_flex", "MODIFIER_RELIGION_FLEX", KIND_PERCENT, false},
    {"city_levy_size", "MODIFIER_CITY_LEVY_SIZE", KIND_PERCENT, true},
    {"castle_levy_size", "MODIFIER_CASTLE_LEVY_SIZE", KIND_PERCENT, true},
    {"temple_levy_size", "MODIFIER_TEMPLE_LEVY_SIZE", KIND_PERCENT, true},
    {"tribal_levy_size", "MODIFIER_TRIBAL_LEVY_SIZE", KIND_PERCENT, true},
    {"arrest_chance_modifier", "MODIFIER_ARREST_CHANCE", KIND_PERCENT, true},
    {"assassinate_chance_modifier", "MODIFIER_ASSASSINATE_CHANCE", KIND_PERCENT, true},
    {"general_opinion", "MODIFIER_GENERAL_OPINION", KIND_INTEGER, true},
    {"church_opinion", "MODIFIER_CHURCH_OPINION", KIND_INTEGER, true},
    {"castle_opinion", "MODIFIER_CASTLE_OPINION", KIND_INTEGER, true},
    {"town_opinion", "MODIFIER_TOWN_OPINION", KIND_INTEGER, true},
    {"tribal_opinion", "MODIFIER_TRIBAL_OPINION", KIND_INTEGER, true},
    {"unreformed_tribal_opinion", "MODIFIER_UNREFORMED_TRIBAL_OPINION", KIND_INTEGER, true},
    {"vassal_opinion", "MODIFIER_VASSAL_OPINION", KIND_INTEGER, true},
    {"liege_opinion", "MODIFIER_LIEGE_OPINION", KIND_INTEGER, true},
    {"sex_appeal_opinion", "MODIFIER_SEX_APPEAL_OPINION", KIND_INTEGER, true},
    {"same_religion_opinion", "MODIFIER_SAME_RELIGION_OPINION", KIND_INTEGER, true},
    {"male_opinion", "MODIFIER_MALE_OPINION", KIND_INTEGER, true},
    {"female_opinion", "MODIFIER_FEMALE_OPINION", KIND_INTEGER, true},
    {"plot_discovery_chance", "MODIFIER_PLOT_DISCOVERY_CHANCE", KIND_PERCENT, true},
    {"siege_defence", "MODIFIER_SIEGE_DEFENCE", KIND_PERCENT, true},
    {"short_reign_length", "MODIFIER_SHORT_REIGN_LENGTH", KIND_INTEGER, false},
    {"global_supply_limit", "MODIFIER_GLOBAL_SUPPLY_LIMIT", KIND_PERCENT, true},
    {"tradevalue", "MODIFIER_TRADEVALUE", KIND_DECIMAL, true},
    {"tradevalue_mult", "MODIFIER_TRADEVALUE", KIND_PERCENT, true},
    {"retinuesize", "MODIFIER_RETINUESIZE", KIND_INTEGER, true},
    {"retinuesize_perc", "MODIFIER_RETINUESIZE", KIND_PERCENT, true},
    {"num_subunits", "MODIFIER_NUM_SUBUNITS", KIND_INTEGER, true},
    {"demesne_size", "MODIFIER_DEMESNE_SIZE", KIND_INTEGER, true},
    {"local_movement_speed", "MODIFIER_LOCAL_MOVEMENT_SPEED", KIND_PERCENT, true},
    {"global_movement_speed", "MODIFIER_GLOBAL_MOVEMENT_SPEED", KIND_PERCENT, true},
    {"plot_power_modifier", "MODIFIER_PLOT_POWER", KIND_PERCENT, true},
    {"defensive_plot_power_modifier", "MODIFIER_DEFENSIVE_PLOT_POWER", KIND_PERCENT, true},
    {"murder_plot_power_modifier", "MODIFIER_MURDER_PLOT_POWER", KIND_PERCENT, true},
    {"combat_rating", "MODIFIER_COMBAT_RATING", KIND_INTEGER, true},
    {"trade_route_value", "MODIFIER_TRADE_ROUTE_VALUE", KIND_DECIMAL, true},
    {"trade_route_wealth", "MODIFIER_TRADE_ROUTE_WEALTH", KIND_DECIMAL, true},
    {"max_manpower", "MODIFIER_MAX_MANPOWER", KIND_INTEGER, true},
    {"max_manpower_mult", "MODIFIER_MAX_MANPOWER", KIND_PERCENT, true},
    {"max_population", "MODIFIER_MAX_POPULATION", KIND_INTEGER, true},
    {"max_population_mult", "MODIFIER_MAX_POPULATION", KIND_PERCENT, true},
    {"manpower_growth", "MODIFIER_MANPOWER_GROWTH", KIND_PERCENT, true},
    {"population_growth", "MODIFIER_POPULATION_GROWTH", KIND_PERCENT, true},
    {"retinue_maintenence_cost", "MODIFIER_RETINUE_MAINTENENCE_COST", KIND_PERCENT, false},
    {"horde_maintenence_cost", "MODIFIER_HORDE_MAINTENENCE_COST", KIND_PERCENT, false},
    {"clan_sentiment", "MODIFIER_CLAN_SENTIMENT", KIND_INTEGER, true},
    {"global_winter_supply", "MODIFIER_GLOBAL_WINTER_SUPPLY", KIND_DECIMAL, true},
    {"days_of_supply", "MODIFIER_DAYS_OF_SUPPLY", KIND_INTEGER, true},
    {"global_trade_route_wealth", "GLOBAL_MODIFIER_TRADE_ROUTE_WEALTH", KIND_DECIMAL, true},
    {"global_trade_route_value", "GLOBAL_MODIFIER_TRADE_ROUTE_VALUE", KIND_DECIMAL, true},
    {"global_tradevalue", "GLOBAL_MODIFIER_TRADEVALUE", KIND_DECIMAL, true},
    {"global_tradevalue_mult", "GLOBAL_MODIFIER_TRADEVALUE", KIND_PERCENT, true},
    {"martial_penalty", "MARTIAL_MOD", KIND_INTEGER, true},
    {"intrigue_penalty", "INTRIGUE_MOD", KIND_INTEGER, true},
    {"diplomacy_penalty", "DIPLOMACY_MOD", KIND_INTEGER, true},
    {"stewardship_penalty", "STEWARDSHIP_MOD", KIND_INTEGER, true},
    {"learning_penalty", "LEARNING_MOD", KIND_INTEGER, true},
    {"fertility_penalty", "FERTILITY_MOD", KIND_PERCENT, true},
    {"health_penalty", "HEALTH_MOD", KIND_DECIMAL, true},
    {"hospital_level", "HOSPITAL_LEVEL", KIND_DECIMAL, true},
    {"hospital_tax_modifier", "HOSPITAL_TAX_MODIFIER", KIND_PERCENT, true},
    {"hospital_levy_size", "HOSPITAL_LEVY_SIZE", KIND_PERCENT, true},
    {"military_techpoints", "MODIFIER_TECHPOINTS_MILITARY", KIND_DECIMAL, true},
    {"economy_techpoints", "MODIFIER_TECHPOINTS_ECONOMY", KIND_DECIMAL, true},
    {"culture_techpoints", "MODIFIER_TECHPOINTS_CULTURE", KIND_DECIMAL, true},
    {"threat_decay_speed", "THREAT_DECAY_SPEED", KIND_PERCENT, true},
    {"society_influence", "SOCIETY_INFLUENCE", KIND_PERCENT, false},
    {"multiplicative_trade_post_income_modifier", "MULTIPLICATIVE_TRADE_POST_INCOME_MODIFIER", KIND_PERCENT, true},
    {"build_cost_city_modifier", "BUILD_COST_CITY_MODIFIER", KIND_DECIMAL, false},
    {"build_cost_castle_modifier", "BUILD_COST_CASTLE_MODIFIER", KIND_DECIMAL, false},
    {"build_cost_temple_modifier", "BUILD_COST_TEMPLE_MODIFIER", KIND_DECIMAL, false},
    {"build_cost_tribal_modifier", "BUILD_COST_TRIBAL_MODIFIER", KIND_DECIMAL, false},
    {"build_time_city_modifier", "BUILD_TIME_CITY_MODIFIER", KIND_DECIMAL, false},
    {"build_time_castle_modifier", "BUILD_TIME_CASTLE_MODIFIER", KIND_DECIMAL, false},
    {"build_time_temple_modifier", "BUILD_TIME_TEMPLE_MODIFIER", KIND_DECIMAL, false},
    {"build_time_tribal_modifier", "BUILD_TIME_TRIBAL_MODIFIER", KIND_DECIMAL, false},
    {"local_build_cost_city_modifier", "LOCAL_BUILD_COST_CITY_MODIFIER", KIND_DECIMAL, false},
    {"local_build_cost_castle_modifier", "LOCAL_BUILD_COST_CASTLE_MODIFIER", KIND_DECIMAL, false},
    {"local_build_cost_temple_modifier", "LOCAL_BUILD_COST_TEMPLE_MODIFIER", KIND_DECIMAL, false},
    {"local_build_cost_tribal_modifier", "LOCAL_BUILD_COST_TRIBAL_MODIFIER", KIND_DECIMAL, false},
    {"local_build_time_city_modifier", "LOCAL_BUILD_TIME_CITY_MODIFIER", KIND_DECIMAL, false},
    {"local_build_time_castle_modifier", "LOCAL_BUILD_TIME_CASTLE_MODIFIER", KIND_DECIMAL, false},
    {"local_build_time_temple_modifier", "LOCAL_BUILD_TIME_TEMPLE_MODIFIER", KIND_DECIMAL, false},
    {"local_build_time_tribal_modifier", "LOCAL_BUILD_TIME_TRIBAL_MODIFIER", KIND_DECIMAL, false},
    {"dynasty_opinion", "DYNASTY_OPINION_MODIFIER", KIND_INTEGER, true},
    {"male_dynasty_opinion", "MALE_DYNASTY_OPINION", KIND_INTEGER, true},
    {"female_dynasty_opinion", "FEMALE_DYNASTY_OPINION", KIND_INTEGER, true},
    {"child_opinion", "CHILD_OPINION_MODIFIER", KIND_INTEGER, true},
    {"rel_head_opinion", "REL_HEAD_OPINION", KIND_INTEGER, true},
    {"wonder_build_cost_modifier", "WONDER_BUILD_COST_MODIFIER", KIND_PERCENT, false},
    {"wonder_build_time_modifier", "WONDER_BUILD_TIME_MODIFIER", KIND_PERCENT, false},
    {"court_size_modifier", "COURT_SIZE_MODIFIER", KIND_INTEGER, true},
    {"court_size_maintenance_cost_modifier", "COURT_SIZE_MAINTENANCE_COST_MODIFIER", KIND_PERCENT, false},
};

class CNullModifierKind : public CModifierKind
{
public:
    CNullModifierKind() : CModifierKind(CPersistent::DefaultKeyword, -1, "NONE", 2, false, false, false) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CModifierKind::CModifierKind(int32_t keyId, int32_t index, const CString& localisationKey, int32_t maxDecimals,
                             bool percent, bool good, bool monthly)
    : m_KeyId(keyId), m_Index(index), m_LocalisationKey(localisationKey), m_MaxDecimals(maxDecimals),
      m_ShowAsPercent(percent), m_IsGood(good), m_IsMonthly(monthly)
{
}

const CModifierKind& GetModifierKind(int32_t number)
{
    static const std::vector<CModifierKind> kinds = [] {
        std::vector<CModifierKind> table;
        table.reserve(MODIFIER_KIND_COUNT);
        for (int32_t index = 0; index < MODIFIER_KIND_COUNT; ++index) {
            const SModifierKindRow& row = ModifierKindRows[index];
            const bool percent = row.format == KIND_PERCENT;
            table.emplace_back(int32_t(GetOrAddTokenId(row.key)), index, row.localisationKey,
                               row.format == KIND_INTEGER ? 0 : 2, percent, row.goodWhenHigher,
                               row.format == KIND_MONTHLY);
        }
        return table;
    }();
    return number >= 0 && number < MODIFIER_KIND_COUNT ? kinds[size_t(number)] : GetNullModifierKind();
}

const CModifierKind& GetNullModifierKind()
{
    static const CNullModifierKind none;
    return none;
}
