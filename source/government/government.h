// CGovernment: how a ruler of a kind holds land and treats vassals; every character refers to one.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/graphics/color.h"
#include "source/decision/decision.h"
#include "source/modifier/modifier.h"

class CCharacter;
class CProvince;
class CTooltipText;

// Group flags, with the two kept beside them.
enum EGovernmentFlag : uint8_t
{
    GOVERNMENT_FEUDAL = 0x01,
    GOVERNMENT_REPUBLIC = 0x02,
    GOVERNMENT_THEOCRACY = 0x04,
    GOVERNMENT_TRIBAL = 0x08,
    // A government of the nomadic_governments group.
    GOVERNMENT_NOMADIC = 0x10,
    GOVERNMENT_MERCHANT_REPUBLIC = 0x20,
    GOVERNMENT_BARONS_NEED_DYNASTY = 0x40,
};
inline constexpr uint8_t GOVERNMENT_GROUP_MASK =
    GOVERNMENT_FEUDAL | GOVERNMENT_REPUBLIC | GOVERNMENT_THEOCRACY | GOVERNMENT_TRIBAL | GOVERNMENT_NOMADIC;

// Which sex may keep consorts under a government.
enum EGovernmentConsorts : uint8_t
{
    GOVERNMENT_WOMEN_CAN_TAKE_CONSORTS = 0x01,
    GOVERNMENT_MEN_CAN_TAKE_CONSORTS = 0x02,
};

// The holding-type lists of a government; each entry is a holding type number (9: a word that names none).
enum EGovernmentHoldingList : int32_t
{
    GOVERNMENT_PREFERRED_HOLDINGS,
    GOVERNMENT_ALLOWED_HOLDINGS,
    GOVERNMENT_ALLOWED_HOLDINGS_CULTURE,
    GOVERNMENT_ALLOWED_HOLDINGS_RELIGION,
    GOVERNMENT_ALLOWED_HOLDINGS_CULTURE_AND_RELIGION,
    GOVERNMENT_BUILDS_WITH_PRESTIGE,
    GOVERNMENT_BUILDS_WITH_PIETY,
    GOVERNMENT_HOLDING_LIST_COUNT,
};

// The lists of other governments, read as names and resolved once every government is loaded.
enum EGovernmentList : int32_t
{
    GOVERNMENT_ACCEPTS_LIEGE,
    GOVERNMENT_ACCEPTS_LIEGE_CULTURE,
    GOVERNMENT_ACCEPTS_LIEGE_RELIGION,
    GOVERNMENT_ACCEPTS_LIEGE_CULTURE_AND_RELIGION,
    GOVERNMENT_FREE_REVOKE,
    GOVERNMENT_FREE_REVOKE_CULTURE,
    GOVERNMENT_FREE_REVOKE_RELIGION,
    GOVERNMENT_FREE_REVOKE_CULTURE_AND_RELIGION,
    GOVERNMENT_IGNORE_IN_VASSAL_LIMIT,
    GOVERNMENT_VASSAL_CALL_TO_ARMS,
    GOVERNMENT_NO_VASSAL_TAX,
    GOVERNMENT_FORCED_CONTRACT,
    GOVERNMENT_LIST_COUNT,
};

// The title-tier lists of free revocation; each entry is a tier (0: a word that names none).
enum EGovernmentTierList : int32_t
{
    GOVERNMENT_FREE_REVOKE_TIERS,
    GOVERNMENT_FREE_REVOKE_TIERS_CULTURE,
    GOVERNMENT_FREE_REVOKE_TIERS_RELIGION,
    GOVERNMENT_FREE_REVOKE_TIERS_CULTURE_AND_RELIGION,
    GOVERNMENT_TIER_LIST_COUNT,
};

// The yes/no settings: key and default, in one list.
#define KORVATH_GOVERNMENT_SETTINGS(X) \
    X(dukes_called_kings, false) \
    X(barons_need_dynasty, false) \
    X(can_create_kingdoms, true) \
    X(can_create_empires, true) \
    X(can_usurp_kingdoms_and_empires, true) \
    X(have_gender_laws, true) \
    X(can_build_castle, true) \
    X(can_build_city, true) \
    X(can_build_temple, true) \
    X(can_build_tribal, true) \
    X(can_build_forts, true) \
    X(can_build_hospitals, true) \
    X(can_grant_kingdoms_and_empires_to_other_government, true) \
    X(can_be_granted_kingdoms_and_empires_by_other_government, true) \
    X(can_grant_kingdoms_and_empires_to_other_government_group, false) \
    X(can_be_granted_kingdoms_and_empires_by_other_government_group, true) \
    X(merchant_republic, false) \
    X(uses_decadence, false) \
    X(uses_jizya_tax, false) \
    X(marriage_ignore_religion, false) \
    X(uses_piety_for_law_change, false) \
    X(uses_prestige_for_law_change, false) \
    X(allows_matrilineal_marriage, true) \
    X(allow_title_revokation, false) \
    X(allow_looting, false) \
    X(can_imprison_without_reason, true) \
    X(can_revoke_without_reason, true) \
    X(ignores_de_jure_laws, false) \
    X(free_retract_vassalage, false) \
    X(can_change_to_nomad_on_start, false) \
    X(free_levies_in_offensive_war, false) \
    X(landed_inheritance, true) \
    X(gets_religion_opinion_penalties, true) \
    X(gives_religion_opinion_penalties, true) \
    X(vassal_government_opinion_penalties, true) \
    X(can_demand_religious_conversion, true) \
    X(can_inherit, true) \
    X(uses_bride_price, false) \
    X(women_can_take_consorts, false) \
    X(men_can_take_consorts, true)

enum EGovernmentSetting : int32_t
{
#define KORVATH_GOVERNMENT_SETTING_ENUM(key, value) GOVERNMENT_SETTING_##key,
    KORVATH_GOVERNMENT_SETTINGS(KORVATH_GOVERNMENT_SETTING_ENUM)
#undef KORVATH_GOVERNMENT_SETTING_ENUM
        GOVERNMENT_SETTING_COUNT,
};

class CGovernment : public CDecision
{
public:
    explicit CGovernment(const CString& key);
    CGovernment(const CGovernment&) = delete;
    CGovernment& operator=(const CGovernment&) = delete;
    ~CGovernment() override;

    // The keys of a government block; the decision's keys go to the decision reader.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The names of the twelve lists become governments of the decision database: unknown names are
    // dropped, each government is kept once in the order of first appearance, and the names are forgotten.
    virtual void ResolveGovernmentLists();

    // The modifier the government gives its characters.
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    CKeyedModifier& AccessModifier() { return m_Modifier; }
    const CKeyedModifier& GetUnitModifier() const { return m_UnitModifier; }
    const CKeyedModifier& GetUnitHomeModifier() const { return m_UnitHomeModifier; }
    // The group flags with the merchant-republic and barons-need-dynasty marks.
    uint8_t GetFlags() const { return m_Flags; }
    void SetFlags(uint8_t flags);
    bool IsTheocracy() const { return (m_Flags & GOVERNMENT_THEOCRACY) != 0; }
    // A nomadic government counts as one while the nomad content is active or ALWAYS_GENERATE_NOMADS is
    // set; force counts it without either.
    bool IsNomadic(bool force = false) const;
    bool IsFeudal() const { return (m_Flags & GOVERNMENT_FEUDAL) != 0; }
    bool IsRepublic() const { return (m_Flags & GOVERNMENT_REPUBLIC) != 0; }
    bool IsTribal() const { return (m_Flags & GOVERNMENT_TRIBAL) != 0; }
    bool IsMerchantRepublic() const { return (m_Flags & GOVERNMENT_MERCHANT_REPUBLIC) != 0; }
    bool BaronsNeedDynasty() const { return (m_Flags & GOVERNMENT_BARONS_NEED_DYNASTY) != 0; }
    bool GetSetting(EGovernmentSetting setting) const { return m_Settings[setting]; }
    void SetSetting(EGovernmentSetting setting, bool on);

    const std::vector<int32_t>& GetHoldingList(EGovernmentHoldingList list) const { return m_HoldingLists[list]; }
    std::vector<int32_t>& AccessHoldingList(EGovernmentHoldingList list) { return m_HoldingLists[list]; }
    // The type is in one of the four allowed lists, culture and religion aside.
    bool AllowsHoldingType(int32_t type) const;
    bool IsPreferredHolding(int32_t type) const;
    bool BuildsWithPrestige(int32_t type) const;
    bool BuildsWithPiety(int32_t type) const;
    // Whether a ruler of this government may found a holding of the type: castles, cities, temples, tribal
    // holdings and forts by their settings; hospitals only while their content is active.
    bool CanBuildHoldingType(int32_t type) const;
    // Whether the character, of this government, may hold the type in the province: a trade post on a
    // trade route, the allowed types, and those allowed when culture, religion or both match the
    // province's. The null government allows every type, as a ruler no content gives a government.
    bool CanHoldHoldingType(int32_t type, const CCharacter& character, const CProvince* province) const;

    // Evaluated on the vassal's own government: whether it accepts the government of its liege.
    bool AcceptsLiegeGovernment(const CCharacter& vassal) const;
    // Evaluated on the revoking government: whether the vassal's government, or its tier, may be revoked
    // freely.
    bool CanFreelyRevoke(const CCharacter& vassal) const;
    bool CanFreelyRevokeTier(const CCharacter& vassal, int32_t tier) const;
    bool HasVassalCallToArms(const CGovernment& government) const;
    bool TaxesVassalsOf(const CGovernment& government) const;
    bool HasForcedContract(const CGovernment& government) const;
    // The obligation index a vassal of this government pays by: 19 theocracy, 17 republic, 20 tribal, else 18.
    int32_t GetVassalTaxCategory() const;
    bool AllowsMatrilinealMarriage() const { return GetSetting(GOVERNMENT_SETTING_allows_matrilineal_marriage); }
    // Whether the group may be chosen under the five permissions; a human player's character, once the game
    // has started, takes no theocracy and no republic but a merchant one.
    bool IsAllowedFor(const CCharacter& character, bool feudal, bool nomadic, bool republic, bool theocracy,
                      bool tribal) const;

    // The resolved list.
    const std::vector<const CGovernment*>& GetList(EGovernmentList list) const { return m_Lists[list]; }
    // The names as read, until resolved.
    const std::vector<CString>& GetListNames(EGovernmentList list) const { return m_ListNames[list]; }
    const std::vector<int32_t>& GetTierList(EGovernmentTierList list) const { return m_TierLists[list]; }
    // Governments whose holders answer this government's calls to arms as vassals.
    const std::vector<const CGovernment*>& GetVassalCallToArms() const
    {
        return m_Lists[GOVERNMENT_VASSAL_CALL_TO_ARMS];
    }
    std::vector<const CGovernment*>& AccessVassalCallToArms() { return m_Lists[GOVERNMENT_VASSAL_CALL_TO_ARMS]; }
    // Governments whose holders, as vassals, pay this government no tax.
    const std::vector<const CGovernment*>& GetNoVassalTax() const { return m_Lists[GOVERNMENT_NO_VASSAL_TAX]; }
    std::vector<const CGovernment*>& AccessNoVassalTax() { return m_Lists[GOVERNMENT_NO_VASSAL_TAX]; }

    // Commanders a ruler of the government may appoint beyond those of its rank (may be negative).
    int32_t GetCommanderLimit() const { return m_CommanderLimit; }
    void SetCommanderLimit(int32_t limit) { m_CommanderLimit = limit; }
    int32_t GetMaxConsorts() const { return m_MaxConsorts; }
    uint8_t GetConsortFlags() const;
    void SetConsorts(int32_t maxConsorts, uint8_t flags);
    // capital_move_delay: months after a capital move before the next; 0 or less: the capital moves once.
    int32_t GetCapitalMoveDelay() const { return m_CapitalMoveDelay; }
    void SetCapitalMoveDelay(int32_t months) { m_CapitalMoveDelay = months; }
    CFixedPoint GetMaxLiegeLevy() const { return m_MaxLiegeLevy; }
    CFixedPoint GetMaxLiegeTax() const { return m_MaxLiegeTax; }
    CFixedPoint GetAggression() const { return m_Aggression; }
    const CColor& GetColor() const { return m_Color; }
    const CString& GetTitlePrefix() const { return m_TitlePrefix; }
    const CString& GetFrameSuffix() const { return m_FrameSuffix; }
    // A keyword id; `none` without a power outside the map.
    int32_t GetOffmapPower() const { return m_OffmapPower; }

    // One bulleted line per feature the government has, each a localised text with its lists and numbers,
    // then the group's and the government's own feature texts, expanded for the local player's character.
    CString GetFeatureDescription() const;
    // The coloured name as the headline; the description text and the features under it.
    CTooltipText GetTooltip() const;
    // A text of the government's as the local player's character reads it: its bracket commands evaluated.
    static CString ExpandForLocalPlayer(const CString& text);

protected:
    CColor m_Color = CColor(1.0f, 1.0f, 1.0f, 1.0f);

private:
    void ReadSettingValue(CParser& parser, EGovernmentSetting setting);

    CKeyedModifier m_Modifier;
    CKeyedModifier m_UnitModifier;
    CKeyedModifier m_UnitHomeModifier;
    uint8_t m_Flags = 0;
    bool m_Settings[GOVERNMENT_SETTING_COUNT];
    std::vector<int32_t> m_HoldingLists[GOVERNMENT_HOLDING_LIST_COUNT];
    std::vector<const CGovernment*> m_Lists[GOVERNMENT_LIST_COUNT];
    std::vector<CString> m_ListNames[GOVERNMENT_LIST_COUNT];
    std::vector<int32_t> m_TierLists[GOVERNMENT_TIER_LIST_COUNT];
    CString m_TitlePrefix;
    CString m_FrameSuffix;
    int32_t m_CommanderLimit = 0;
    int32_t m_MaxConsorts = 0;
    int32_t m_CapitalMoveDelay = 0;
    CFixedPoint m_MaxLiegeLevy;
    CFixedPoint m_MaxLiegeTax;
    CFixedPoint m_Aggression = CFixedPoint::FromRaw(1000);
    int32_t m_OffmapPower;
};

// Whether the government is one of the list's.
bool IsGovernmentInList(const CGovernment& government, const std::vector<const CGovernment*>& list);
// `nogovernment`: the government of characters without a fitting one; never valid.
const CGovernment& GetNullGovernment();
// The holding type of a word of a holding list (castle 0 .. hospital 8); 9 for any other word.
int32_t GovernmentHoldingTypeFromWord(const CString& word);
// The title tier of a word of a tier list (baron 1 .. emperor 5); 0 for any other word.
int32_t GovernmentTierFromWord(const CString& word);
