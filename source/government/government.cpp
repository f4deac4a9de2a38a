// Governments: the reader of a government block, the resolution of its lists, the holding, liege and
// revocation rules, and the feature text.
#include "source/government/government.h"

#include <algorithm>
#include <string>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localizationscopecontext.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/decision/decisiondatabase.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religionscript.h"
#include "source/settlement/settlement.h"
#include "source/tooltiptext.h"

namespace {

class CNullGovernment : public CGovernment
{
public:
    CNullGovernment() : CGovernment("nogovernment") { m_Color = CColor(0.15f, 0.15f, 0.15f, 1.0f); }
    bool IsValid() const override { return false; }
};

struct SGovernmentSettingInfo
{
    const char* key;
    bool value;
};

constexpr SGovernmentSettingInfo GovernmentSettingInfos[GOVERNMENT_SETTING_COUNT] = {
#define KORVATH_GOVERNMENT_SETTING_INFO(key, value) {#key, value},
    KORVATH_GOVERNMENT_SETTINGS(KORVATH_GOVERNMENT_SETTING_INFO)
#undef KORVATH_GOVERNMENT_SETTING_INFO
};

constexpr const char* GovernmentHoldingListKeys[GOVERNMENT_HOLDING_LIST_COUNT] = {
    "preferred_holdings",
    "allowed_holdings",
    "allowed_holdings_culture",
    "allowed_holdings_religion",
    "allowed_holdings_culture_and_religion",
    "builds_with_prestige",
    "builds_with_piety",
};

constexpr const char* GovernmentListKeys[GOVERNMENT_LIST_COUNT] = {
    "accepts_liege_governments",
    "accepts_liege_governments_culture",
    "accepts_liege_governments_religion",
    "accepts_liege_governments_culture_and_religion",
    "free_revoke_on_governments",
    "free_revoke_on_governments_culture",
    "free_revoke_on_governments_religion",
    "free_revoke_on_governments_culture_and_religion",
    "ignore_in_vassal_limit_calculation",
    "vassal_call_to_arms",
    "no_vassal_tax",
    "forced_contract",
};

constexpr const char* GovernmentTierListKeys[GOVERNMENT_TIER_LIST_COUNT] = {
    "free_revoke_on_tiers",
    "free_revoke_on_tiers_culture",
    "free_revoke_on_tiers_religion",
    "free_revoke_on_tiers_culture_and_religion",
};

template <typename TList>
int32_t FindGovernmentKey(const TList& keys, const CString& text)
{
    for (size_t index = 0; index < std::size(keys); ++index) {
        if (text == keys[index])
            return int32_t(index);
    }
    return -1;
}

bool ContainsType(const std::vector<int32_t>& list, int32_t type)
{
    return std::find(list.begin(), list.end(), type) != list.end();
}

// The words of a list block; a value that is no block is reported.
std::vector<CString> ReadGovernmentWords(CParser& parser)
{
    std::vector<CString> words;
    NReligionScript::ReadWordList(parser, words);
    return words;
}

}  // namespace

bool IsGovernmentInList(const CGovernment& government, const std::vector<const CGovernment*>& list)
{
    return std::find(list.begin(), list.end(), &government) != list.end();
}

const CGovernment& GetNullGovernment()
{
    static const CNullGovernment null;
    return null;
}

int32_t GovernmentHoldingTypeFromWord(const CString& word)
{
    for (int32_t type = HOLDING_CASTLE; type < HOLDING_NONE; ++type) {
        if (word == HoldingTypeName(type))
            return type;
    }
    return HOLDING_NONE;
}

int32_t GovernmentTierFromWord(const CString& word)
{
    constexpr const char* tiers[] = {"baron", "count", "duke", "king", "emperor"};
    for (int32_t tier = 0; tier < 5; ++tier) {
        if (word == tiers[tier])
            return tier + 1;
    }
    return 0;
}

CGovernment::CGovernment(const CString& key)
    : CDecision(key), m_Modifier(key), m_UnitModifier(key), m_UnitHomeModifier(key), m_OffmapPower(KW_none)
{
    for (int32_t setting = 0; setting < GOVERNMENT_SETTING_COUNT; ++setting)
        m_Settings[setting] = GovernmentSettingInfos[setting].value;
}

CGovernment::~CGovernment() = default;

void CGovernment::SetFlags(uint8_t flags)
{
    m_Flags = flags;
    m_Settings[GOVERNMENT_SETTING_merchant_republic] = (flags & GOVERNMENT_MERCHANT_REPUBLIC) != 0;
    m_Settings[GOVERNMENT_SETTING_barons_need_dynasty] = (flags & GOVERNMENT_BARONS_NEED_DYNASTY) != 0;
}

void CGovernment::SetSetting(EGovernmentSetting setting, bool on)
{
    // A merchant republic is one of the republics only.
    if (setting == GOVERNMENT_SETTING_merchant_republic && !IsRepublic())
        on = false;
    m_Settings[setting] = on;
    const auto mark = [this, on](uint8_t flag) { m_Flags = on ? uint8_t(m_Flags | flag) : uint8_t(m_Flags & ~flag); };
    if (setting == GOVERNMENT_SETTING_merchant_republic)
        mark(GOVERNMENT_MERCHANT_REPUBLIC);
    else if (setting == GOVERNMENT_SETTING_barons_need_dynasty)
        mark(GOVERNMENT_BARONS_NEED_DYNASTY);
}

uint8_t CGovernment::GetConsortFlags() const
{
    return uint8_t((m_Settings[GOVERNMENT_SETTING_women_can_take_consorts] ? GOVERNMENT_WOMEN_CAN_TAKE_CONSORTS : 0) |
                   (m_Settings[GOVERNMENT_SETTING_men_can_take_consorts] ? GOVERNMENT_MEN_CAN_TAKE_CONSORTS : 0));
}

void CGovernment::SetConsorts(int32_t maxConsorts, uint8_t flags)
{
    m_MaxConsorts = maxConsorts;
    m_Settings[GOVERNMENT_SETTING_women_can_take_consorts] = (flags & GOVERNMENT_WOMEN_CAN_TAKE_CONSORTS) != 0;
    m_Settings[GOVERNMENT_SETTING_men_can_take_consorts] = (flags & GOVERNMENT_MEN_CAN_TAKE_CONSORTS) != 0;
}

void CGovernment::ReadSettingValue(CParser& parser, EGovernmentSetting setting)
{
    bool value = false;
    if (!NReligionScript::ReadYesNo(parser, value))
        value = false;
    SetSetting(setting, value);
}

int32_t CGovernment::ReadMember(CParser& parser, int32_t key)
{
    const CString text = parser.GetTokenText();
    if (const int32_t list = FindGovernmentKey(GovernmentHoldingListKeys, text); list >= 0) {
        for (const CString& word : ReadGovernmentWords(parser))
            m_HoldingLists[list].push_back(GovernmentHoldingTypeFromWord(word));
        return 1;
    }
    if (const int32_t list = FindGovernmentKey(GovernmentListKeys, text); list >= 0) {
        for (CString& word : ReadGovernmentWords(parser))
            m_ListNames[list].push_back(std::move(word));
        return 1;
    }
    if (const int32_t list = FindGovernmentKey(GovernmentTierListKeys, text); list >= 0) {
        for (const CString& word : ReadGovernmentWords(parser))
            m_TierLists[list].push_back(GovernmentTierFromWord(word));
        return 1;
    }
    if (text == "can_build_holdings") {
        bool value = false;
        NReligionScript::ReadYesNo(parser, value);
        for (EGovernmentSetting setting : {GOVERNMENT_SETTING_can_build_castle, GOVERNMENT_SETTING_can_build_city,
                                           GOVERNMENT_SETTING_can_build_temple, GOVERNMENT_SETTING_can_build_tribal})
            m_Settings[setting] = value;
        return 1;
    }
    for (int32_t setting = 0; setting < GOVERNMENT_SETTING_COUNT; ++setting) {
        if (text != GovernmentSettingInfos[setting].key)
            continue;
        if (setting == GOVERNMENT_SETTING_merchant_republic && !IsRepublic())
            return parser.SkipValue();
        ReadSettingValue(parser, EGovernmentSetting(setting));
        return 1;
    }
    if (text == "unit_modifier" || text == "unit_home_modifier" || text == "character_modifier") {
        if (!NReligionScript::ExpectBlock(parser))
            return 0;
        CKeyedModifier& modifier = text == "unit_modifier"        ? m_UnitModifier
                                   : text == "unit_home_modifier" ? m_UnitHomeModifier
                                                                  : m_Modifier;
        const int32_t result = modifier.Read(parser);
        if (&modifier == &m_Modifier)
            m_Modifier.SetName(GetKey());
        return result;
    }
    if (key == KW_color)
        return m_Color.Read(parser);
    if (text == "title_prefix")
        return NReligionScript::ReadWord(parser, m_TitlePrefix) ? 1 : 0;
    if (text == "frame_suffix")
        return NReligionScript::ReadWord(parser, m_FrameSuffix) ? 1 : 0;
    if (text == "max_consorts")
        return NReligionScript::ReadInteger(parser, m_MaxConsorts) ? 1 : 0;
    if (text == "commander_limit")
        return NReligionScript::ReadInteger(parser, m_CommanderLimit) ? 1 : 0;
    if (text == "capital_move_delay")
        return NReligionScript::ReadInteger(parser, m_CapitalMoveDelay) ? 1 : 0;
    if (text == "max_liege_levy")
        return NReligionScript::ReadFixed(parser, m_MaxLiegeLevy) ? 1 : 0;
    if (text == "max_liege_tax")
        return NReligionScript::ReadFixed(parser, m_MaxLiegeTax) ? 1 : 0;
    if (text == "aggression") {
        if (!NReligionScript::ReadFixed(parser, m_Aggression))
            return 0;
        if (m_Aggression.GetRaw() < 0) {
            LOG_LINE(LOG_ERROR) << "Error: \"AI aggression cannot be negative\" in file: \"" << parser.GetFileName()
                                << "\"" << std::endl;
            m_Aggression = CFixedPoint();
        }
        return 1;
    }
    if (text == "offmap_power") {
        CString word;
        if (NReligionScript::ReadWord(parser, word) && !word.empty())
            m_OffmapPower = int32_t(GetOrAddTokenId(word));
        return 1;
    }
    return CDecision::ReadMember(parser, key);
}

void CGovernment::ResolveGovernmentLists()
{
    const CDecisionDatabase& database = CDecisionDatabase::Instance();
    for (int32_t list = 0; list < GOVERNMENT_LIST_COUNT; ++list) {
        for (const CString& name : m_ListNames[list]) {
            const CGovernment& government = database.FindGovernment(name);
            if (government.IsValid() && !IsGovernmentInList(government, m_Lists[list]))
                m_Lists[list].push_back(&government);
        }
        m_ListNames[list].clear();
        m_ListNames[list].shrink_to_fit();
    }
}

bool CGovernment::IsNomadic(bool force) const
{
    if ((m_Flags & GOVERNMENT_NOMADIC) == 0)
        return false;
    // The nomad content is not among the content this game ships; the define stands for it.
    return force || NDefines::NNomad::ALWAYS_GENERATE_NOMADS != 0;
}

bool CGovernment::AllowsHoldingType(int32_t type) const
{
    return ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS], type) ||
           ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_CULTURE], type) ||
           ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_RELIGION], type) ||
           ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_CULTURE_AND_RELIGION], type);
}

bool CGovernment::IsPreferredHolding(int32_t type) const
{
    return ContainsType(m_HoldingLists[GOVERNMENT_PREFERRED_HOLDINGS], type);
}

bool CGovernment::BuildsWithPrestige(int32_t type) const
{
    return ContainsType(m_HoldingLists[GOVERNMENT_BUILDS_WITH_PRESTIGE], type);
}

bool CGovernment::BuildsWithPiety(int32_t type) const
{
    return ContainsType(m_HoldingLists[GOVERNMENT_BUILDS_WITH_PIETY], type);
}

bool CGovernment::CanBuildHoldingType(int32_t type) const
{
    switch (type) {
    case HOLDING_CASTLE:
        return m_Settings[GOVERNMENT_SETTING_can_build_castle];
    case HOLDING_CITY:
        return m_Settings[GOVERNMENT_SETTING_can_build_city];
    case HOLDING_TEMPLE:
        return m_Settings[GOVERNMENT_SETTING_can_build_temple];
    case HOLDING_TRIBAL:
        return m_Settings[GOVERNMENT_SETTING_can_build_tribal];
    case HOLDING_FORT:
        return m_Settings[GOVERNMENT_SETTING_can_build_forts];
    default:
        // Hospitals come with content this game does not ship.
        return false;
    }
}

bool CGovernment::CanHoldHoldingType(int32_t type, const CCharacter& character, const CProvince* province) const
{
    if (!IsValid())
        return true;
    if (type == HOLDING_TRADE_POST && province != nullptr && province->IsOnTradeRoute())
        return true;
    if (ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS], type))
        return true;
    if (province == nullptr)
        return false;
    const bool sameCulture = &character.GetCulture() == &province->GetCulture();
    const bool sameReligion = character.GetReligion().GetIndex() == province->GetReligion().GetIndex();
    return (sameCulture && ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_CULTURE], type)) ||
           (sameReligion && ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_RELIGION], type)) ||
           (sameCulture && sameReligion &&
            ContainsType(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_CULTURE_AND_RELIGION], type));
}

namespace {
bool SameGovernmentCulture(const CCharacter& one, const CCharacter& other)
{
    return &one.GetCulture() == &other.GetCulture();
}

bool SameGovernmentReligion(const CCharacter& one, const CCharacter& other)
{
    return one.GetReligion().GetIndex() == other.GetReligion().GetIndex();
}
}  // namespace

bool CGovernment::AcceptsLiegeGovernment(const CCharacter& vassal) const
{
    const CCharacter& liege = vassal.GetLiege();
    const CGovernment& government = liege.GetGovernment();
    if (!government.GetSetting(GOVERNMENT_SETTING_vassal_government_opinion_penalties))
        return true;
    const bool culture = SameGovernmentCulture(vassal, liege);
    const bool religion = SameGovernmentReligion(vassal, liege);
    return IsGovernmentInList(government, m_Lists[GOVERNMENT_ACCEPTS_LIEGE]) ||
           (culture && IsGovernmentInList(government, m_Lists[GOVERNMENT_ACCEPTS_LIEGE_CULTURE])) ||
           (religion && IsGovernmentInList(government, m_Lists[GOVERNMENT_ACCEPTS_LIEGE_RELIGION])) ||
           (culture && religion &&
            IsGovernmentInList(government, m_Lists[GOVERNMENT_ACCEPTS_LIEGE_CULTURE_AND_RELIGION]));
}

bool CGovernment::CanFreelyRevoke(const CCharacter& vassal) const
{
    const CGovernment& government = vassal.GetGovernment();
    const CCharacter& liege = vassal.GetLiege();
    const bool otherCulture = !SameGovernmentCulture(vassal, liege);
    const bool otherReligion = !SameGovernmentReligion(vassal, liege);
    return IsGovernmentInList(government, m_Lists[GOVERNMENT_FREE_REVOKE]) ||
           (otherCulture && IsGovernmentInList(government, m_Lists[GOVERNMENT_FREE_REVOKE_CULTURE])) ||
           (otherReligion && IsGovernmentInList(government, m_Lists[GOVERNMENT_FREE_REVOKE_RELIGION])) ||
           ((otherCulture || otherReligion) &&
            IsGovernmentInList(government, m_Lists[GOVERNMENT_FREE_REVOKE_CULTURE_AND_RELIGION]));
}

bool CGovernment::CanFreelyRevokeTier(const CCharacter& vassal, int32_t tier) const
{
    const CCharacter& liege = vassal.GetLiege();
    const bool otherCulture = !SameGovernmentCulture(vassal, liege);
    const bool otherReligion = !SameGovernmentReligion(vassal, liege);
    return ContainsType(m_TierLists[GOVERNMENT_FREE_REVOKE_TIERS], tier) ||
           (otherCulture && ContainsType(m_TierLists[GOVERNMENT_FREE_REVOKE_TIERS_CULTURE], tier)) ||
           (otherReligion && ContainsType(m_TierLists[GOVERNMENT_FREE_REVOKE_TIERS_RELIGION], tier)) ||
           ((otherCulture || otherReligion) &&
            ContainsType(m_TierLists[GOVERNMENT_FREE_REVOKE_TIERS_CULTURE_AND_RELIGION], tier));
}

bool CGovernment::HasVassalCallToArms(const CGovernment& government) const
{
    return IsGovernmentInList(government, m_Lists[GOVERNMENT_VASSAL_CALL_TO_ARMS]);
}

bool CGovernment::TaxesVassalsOf(const CGovernment& government) const
{
    return !IsGovernmentInList(government, m_Lists[GOVERNMENT_NO_VASSAL_TAX]);
}

bool CGovernment::HasForcedContract(const CGovernment& government) const
{
    return IsGovernmentInList(government, m_Lists[GOVERNMENT_FORCED_CONTRACT]);
}

int32_t CGovernment::GetVassalTaxCategory() const
{
    if (IsTheocracy())
        return 19;
    if (IsRepublic())
        return 17;
    if (IsTribal())
        return 20;
    return 18;
}

bool CGovernment::IsAllowedFor(const CCharacter& character, bool feudal, bool nomadic, bool republic, bool theocracy,
                               bool tribal) const
{
    if ((!feudal && IsFeudal()) || (!nomadic && (m_Flags & GOVERNMENT_NOMADIC) != 0) || (!republic && IsRepublic()) ||
        (!theocracy && IsTheocracy()) || (!tribal && IsTribal()))
        return false;
    const CCharRulerData* ruler = character.GetRulerData();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0 && state != nullptr && state->IsGameRunning()) {
        if (IsTheocracy())
            return false;
        // The republics' content is the one this game ships.
        if (IsRepublic())
            return IsMerchantRepublic();
    }
    return true;
}

namespace {
// "Y" item "!" joined with ", " and " & " before the last.
CString JoinGovernmentItems(const std::vector<CString>& items)
{
    CString text;
    for (size_t index = 0; index < items.size(); ++index) {
        if (index > 0)
            text += index + 1 == items.size() ? " & " : ", ";
        text += "\xA7Y" + items[index] + "\xA7!";
    }
    return text;
}

CString GovernmentHoldingItems(const std::vector<int32_t>& types)
{
    std::vector<CString> items;
    for (int32_t type : types)
        items.push_back(Localize(HoldingTypeName(type)));
    return JoinGovernmentItems(items);
}

CString GovernmentItems(const std::vector<const CGovernment*>& governments)
{
    std::vector<CString> items;
    for (const CGovernment* government : governments)
        items.push_back(Localize(government->GetKey()));
    return JoinGovernmentItems(items);
}

CString GovernmentTierItems(const std::vector<int32_t>& tiers)
{
    constexpr const char* keys[] = {"", "barony", "county", "duchy", "kingdom", "empire"};
    std::vector<CString> items;
    for (int32_t tier : tiers)
        items.push_back(Localize(keys[std::clamp(tier, 0, 5)]));
    return JoinGovernmentItems(items);
}
}  // namespace

CString CGovernment::GetFeatureDescription() const
{
    const CString name = Localize(GetKey());
    CString text;
    const auto line = [&text](const char* key, std::vector<std::pair<CString, CString>> variables) {
        text += "\xA7Y*\xA7! " + LocalizeStringKeyWithVars(key, variables) + "\n";
    };
    const auto named = [&line, &name](const char* key) { line(key, {{"NAME", name}}); };
    const auto counted = [&line, &name](const char* key, int32_t number) {
        line(key, {{"NUM", CString(std::to_string(number))}, {"NAME", name}});
    };
    const auto holdings = [this, &line](const char* key, EGovernmentHoldingList list) {
        if (!m_HoldingLists[list].empty())
            line(key, {{"HOLDINGS_LIST", GovernmentHoldingItems(m_HoldingLists[list])}});
    };
    const auto governments = [this, &line](const char* key, EGovernmentList list) {
        if (!m_Lists[list].empty())
            line(key, {{"GOVERNMENT_LIST", GovernmentItems(m_Lists[list])}});
    };
    const auto tiers = [this, &line](const char* key, EGovernmentTierList list) {
        if (!m_TierLists[list].empty())
            line(key, {{"TIER_LIST", GovernmentTierItems(m_TierLists[list])}});
    };
    const auto set = [this](EGovernmentSetting setting) { return m_Settings[setting]; };

    holdings("GOV_CAN_HOLD_DESC", GOVERNMENT_ALLOWED_HOLDINGS);
    holdings("GOV_CAN_HOLD_CULTURE_DESC", GOVERNMENT_ALLOWED_HOLDINGS_CULTURE);
    holdings("GOV_CAN_HOLD_RELIGION_DESC", GOVERNMENT_ALLOWED_HOLDINGS_RELIGION);
    holdings("GOV_CAN_HOLD_CULTURE_RELIGION_DESC", GOVERNMENT_ALLOWED_HOLDINGS_CULTURE_AND_RELIGION);
    std::vector<int32_t> buildable;
    for (int32_t type :
         {HOLDING_CASTLE, HOLDING_CITY, HOLDING_TEMPLE, HOLDING_TRIBAL, HOLDING_FORT, HOLDING_HOSPITAL}) {
        if (CanBuildHoldingType(type))
            buildable.push_back(type);
    }
    if (!buildable.empty())
        line("GOV_CAN_BUILD_DESC", {{"HOLDINGS_LIST", GovernmentHoldingItems(buildable)}});
    else
        line("GOV_CANNOT_BUILD_DESC", {});
    holdings("GOV_BUILD_WITH_PRESTIGE_DESC", GOVERNMENT_BUILDS_WITH_PRESTIGE);
    holdings("GOV_BUILD_WITH_PIETY_DESC", GOVERNMENT_BUILDS_WITH_PIETY);
    governments("GOV_VASSAL_CALL_TO_ARMS_DESC", GOVERNMENT_VASSAL_CALL_TO_ARMS);
    governments("GOV_NO_VASSAL_TAX_DESC", GOVERNMENT_NO_VASSAL_TAX);
    if (set(GOVERNMENT_SETTING_uses_decadence))
        named("GOV_DECADENCE_DESC");
    if (set(GOVERNMENT_SETTING_uses_jizya_tax))
        named("POLL_TAX_DESC");
    if (set(GOVERNMENT_SETTING_uses_piety_for_law_change))
        named("GOV_PIETY_LAW_CHANGE_DESC");
    if (set(GOVERNMENT_SETTING_uses_prestige_for_law_change))
        named("GOV_PRESTIGE_LAW_CHANGE_DESC");
    if (!AllowsMatrilinealMarriage())
        named("REL_NO_MATRI_MARRIAGES_DESC");
    if (set(GOVERNMENT_SETTING_allow_title_revokation))
        named("GOV_ALLOW_REVOKATION_DESC");
    if (set(GOVERNMENT_SETTING_allow_looting))
        named("GOV_RAIDING_DESC");
    if (!set(GOVERNMENT_SETTING_can_imprison_without_reason))
        named("GOV_CAN_NOT_IMPRISON_DESC");
    if (!set(GOVERNMENT_SETTING_can_revoke_without_reason))
        named("GOV_CAN_NOT_REVOKE_DESC");
    if (!set(GOVERNMENT_SETTING_gets_religion_opinion_penalties))
        named("GOV_TOLERATES_RELIGIONS_DESC");
    if (!set(GOVERNMENT_SETTING_gives_religion_opinion_penalties))
        named("GOV_RELIGION_TOLERATED_BY_OTHERS_DESC");
    if (!set(GOVERNMENT_SETTING_can_demand_religious_conversion))
        named("GOV_RELIGION_NO_DEMANDING_CONVERSION_DESC");
    if (!set(GOVERNMENT_SETTING_vassal_government_opinion_penalties))
        named("GOV_NO_VASSAL_GOVERNMENT_PENALTIES_DESC");
    governments("GOV_FREE_REVOKE_ON_GOVERNMENTS_DESC", GOVERNMENT_FREE_REVOKE);
    governments("GOV_FREE_REVOKE_ON_GOVERNMENTS_CULTURE_DESC", GOVERNMENT_FREE_REVOKE_CULTURE);
    governments("GOV_FREE_REVOKE_ON_GOVERNMENTS_RELIGION_DESC", GOVERNMENT_FREE_REVOKE_RELIGION);
    governments("GOV_FREE_REVOKE_ON_GOVERNMENTS_CULTURE_RELIGION_DESC", GOVERNMENT_FREE_REVOKE_CULTURE_AND_RELIGION);
    tiers("GOV_FREE_REVOKE_ON_TIER_DESC", GOVERNMENT_FREE_REVOKE_TIERS);
    tiers("GOV_FREE_REVOKE_ON_TIER_CULTURE_DESC", GOVERNMENT_FREE_REVOKE_TIERS_CULTURE);
    tiers("GOV_FREE_REVOKE_ON_TIER_RELIGION_DESC", GOVERNMENT_FREE_REVOKE_TIERS_RELIGION);
    tiers("GOV_FREE_REVOKE_ON_TIER_CULTURE_RELIGION_DESC", GOVERNMENT_FREE_REVOKE_TIERS_CULTURE_AND_RELIGION);
    if (set(GOVERNMENT_SETTING_ignores_de_jure_laws))
        named("GOV_IGNORES_DE_JURE_LAWS_DESC");
    if (!set(GOVERNMENT_SETTING_can_create_kingdoms))
        named("GOV_CANNOT_CREATE_KINGDOMS_DESC");
    if (!set(GOVERNMENT_SETTING_can_create_empires))
        named("GOV_CANNOT_CREATE_EMPIRES_DESC");
    if (!set(GOVERNMENT_SETTING_can_usurp_kingdoms_and_empires))
        named("GOV_CANNOT_USURP_K_OR_E_DESC");
    if (!set(GOVERNMENT_SETTING_have_gender_laws))
        named("GOV_NO_GENDER_SUCC_LAWS_DESC");
    if (set(GOVERNMENT_SETTING_free_retract_vassalage))
        named("GOV_FREE_RETRACT_DESC");
    // Consorts come with content this game does not ship: no consort lines.
    if (m_CommanderLimit > 0)
        counted("GOV_ADDITIONAL_COMMANDERS_DESC", m_CommanderLimit);
    else if (m_CommanderLimit < 0)
        counted("GOV_FEWER_COMMANDERS_DESC", m_CommanderLimit);
    if (m_CapitalMoveDelay != 0)
        counted("GOV_MOVE_CAPITAL_DELAY_DESC", m_CapitalMoveDelay);
    if (!set(GOVERNMENT_SETTING_landed_inheritance))
        line("GOV_LANDED_CAN_NOT_INHERIT", {});
    governments("GOV_FORCED_CONTRACT_DESC", GOVERNMENT_FORCED_CONTRACT);
    governments("GOV_IGNORE_IN_VASSAL_LIMIT_CALCULATION_DESC", GOVERNMENT_IGNORE_IN_VASSAL_LIMIT);
    if (!set(GOVERNMENT_SETTING_can_inherit))
        line("GOV_CAN_NOT_INHERIT", {});
    if (!set(GOVERNMENT_SETTING_can_grant_kingdoms_and_empires_to_other_government))
        line("GOV_CANNOT_GRANT_KINGDOM_EMPIRES_OTHER_GOV", {});
    else if (!set(GOVERNMENT_SETTING_can_grant_kingdoms_and_empires_to_other_government_group))
        line("GOV_CANNOT_GRANT_KINGDOM_EMPIRES_OTHER_GOV_GROUP", {});
    if (!set(GOVERNMENT_SETTING_can_be_granted_kingdoms_and_empires_by_other_government))
        line("GOV_CANNOT_RECEIVE_KINGDOM_EMPIRES_OTHER_GOV", {});
    else if (!set(GOVERNMENT_SETTING_can_be_granted_kingdoms_and_empires_by_other_government_group))
        line("GOV_CANNOT_RECEIVE_KINGDOM_EMPIRES_OTHER_GOV_GROUP", {});
    if (set(GOVERNMENT_SETTING_uses_bride_price))
        line("GOV_USES_BRIDE_PRICE", {});
    if (set(GOVERNMENT_SETTING_marriage_ignore_religion))
        line("GOV_MARRIAGE_IGNORE_RELIGION", {});

    constexpr struct
    {
        uint8_t flag;
        const char* key;
    } groups[] = {{GOVERNMENT_FEUDAL, "feudal_governments"},
                  {GOVERNMENT_THEOCRACY, "theocracy_governments"},
                  {GOVERNMENT_REPUBLIC, "republic_governments"},
                  {GOVERNMENT_TRIBAL, "tribal_governments"},
                  {GOVERNMENT_NOMADIC, "nomadic_governments"}};
    CString group;
    for (const auto& entry : groups) {
        if ((m_Flags & entry.flag) != 0) {
            group = entry.key;
            break;
        }
    }
    for (const CString& key : {group + "_FEATURES", GetKey() + "_FEATURES"}) {
        if (HasLocalization(key))
            text += LocalizeKnownKey(key) + "\n";
    }
    return ExpandForLocalPlayer(text.GetTrimmed());
}

CString CGovernment::ExpandForLocalPlayer(const CString& text)
{
    // A government text that names a government's texts again is expanded by the outer expansion, whose
    // depth is bounded, not by a fresh one here.
    thread_local int32_t nesting = 0;
    if (nesting > 0)
        return text;
    struct SNesting
    {
        SNesting() { ++nesting; }
        ~SNesting() { --nesting; }
    } guard;
    CLocalizationScopeContext context;
    context.SetCharacter(&CCurrentGameState::GetLocalCharacter());
    return context.Expand(text);
}

CTooltipText CGovernment::GetTooltip() const
{
    CTooltipText tooltip;
    // The modifier's own lines and the debug tag come with the modifier tooltips and the debug console.
    tooltip.m_Text = "\xA7Y" + Localize(GetKey()) + " \xA7W";
    tooltip.m_Description = LocalizeKnownKey(GetKey() + "_desc") + "\n" + GetFeatureDescription();
    // The description's own bracket commands are the local player's to read.
    tooltip.m_Scope.SetCharacter(&CCurrentGameState::GetLocalCharacter());
    return tooltip;
}
