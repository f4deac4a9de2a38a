// CReligion: a religion as common/religions defines it, the template of the live religion: its settings,
// names, links to other religions, modifiers, holy sites, pentarchy seats, features and authority, and the
// rules that read them (hostility, holy sites, authority, reformation and the monthly update).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/graphics/color.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/authoritymodifier.h"
#include "source/modifier/modifier.h"
#include "source/script/flagset.h"

class CCharacter;
class CLandedTitle;
class CReligionFeature;
class CReligionGroup;
class CReligionInstance;
class CReligionModifier;
class CScope;

// The yes/no settings of a religion: key and default, in one list from which the setting numbers and the
// reader's table both come.
// clang-format off
#define KORVATH_RELIGION_SETTINGS(X)             \
    X(investiture, false)                        \
    X(can_excommunicate, false)                  \
    X(can_grant_divorce, false)                  \
    X(can_grant_claim, false)                    \
    X(can_call_crusade, false)                   \
    X(can_retire_to_monastery, false)            \
    X(can_demand_religious_conversion, true)     \
    X(priests_can_marry, false)                  \
    X(priests_can_inherit, true)                 \
    X(female_temple_holders, false)              \
    X(male_temple_holders, true)                 \
    X(autocephaly, false)                        \
    X(pentarchy, false)                          \
    X(allow_viking_invasion, false)              \
    X(allow_viking_invasion_override, false)     \
    X(allow_looting, false)                      \
    X(allow_rivermovement, false)                \
    X(reformer_head_of_religion, false)          \
    X(no_head_of_religion, false)                \
    X(peace_prestige_loss, false)                \
    X(raised_vassal_opinion_loss, true)          \
    X(psc_marriage, true)                        \
    X(pc_marriage, false)                        \
    X(bs_marriage, false)                        \
    X(cousin_marriage, true)                     \
    X(divine_blood, false)                       \
    X(matrilineal_marriages, true)               \
    X(caste_opinions, false)                     \
    X(can_have_antipopes, false)                 \
    X(defensive_attrition, false)                \
    X(ignores_defensive_attrition, false)        \
    X(pre_reformed, false)                       \
    X(allow_in_yendrim, true)                    \
    X(uses_jizya_tax, false)                     \
    X(hard_to_convert, false)                    \
    X(enable, true)                              \
    X(was_heresy, false)                         \
    X(feminist, false)                           \
    X(pacifist, false)                           \
    X(dislike_tribal_organization, false)        \
    X(landed_kin_prestige_bonus, false)          \
    X(attacking_same_religion_piety_loss, false) \
    X(uses_decadence, false)                     \
    X(seafarer, false)                           \
    X(is_name_randomized, false)                 \
    X(has_randomized_features, false)            \
    X(women_can_take_consorts, false)            \
    X(men_can_take_consorts, true)               \
    X(use_new_crusade, false)                    \
    X(rel_head_defense, false)                   \
    X(dynamic_cult, true)                        \
    X(secret_religion, true)                     \
    X(castes, false)                             \
    X(join_crusade_if_bordering_hostile, false)
// clang-format on

enum EReligionSetting : int32_t
{
#define KORVATH_RELIGION_SETTING_ENUM(key, value) RELIGION_SETTING_##key,
    KORVATH_RELIGION_SETTINGS(KORVATH_RELIGION_SETTING_ENUM)
#undef KORVATH_RELIGION_SETTING_ENUM
        RELIGION_SETTING_COUNT,
};

// Three-state settings that may defer to the group.
enum EReligionGroupDefault : int32_t
{
    // has_heir_designation: 0 the group's, 1 on, -1 off.
    HEIR_DESIGNATION_GROUP = 0,
    HEIR_DESIGNATION_ON = 1,
    HEIR_DESIGNATION_OFF = -1,
    // has_coa_on_barony_only and merge_republic_interface: 0 yes, 1 no, 2 the group's.
    GROUP_SETTING_YES = 0,
    GROUP_SETTING_NO = 1,
    GROUP_SETTING_FROM_GROUP = 2,
};

class CReligion : public CPersistent
{
public:
    // A religion of the group with every default of the reader; its names come from the key.
    CReligion(CReligionGroup& group, const CString& key);
    // Every field of the other religion, the authority modifiers copied entry by entry; the live
    // religion's own fields are not a template's and are not copied.
    CReligion(const CReligion& other) = default;
    CReligion& operator=(const CReligion& other) = default;
    ~CReligion() override;

    virtual bool IsValid() const { return true; }

    // The keys of a religion block; a save's block reaches them through the live religion's reader.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Resolves the links read as keys and inherits the parent's names; skipped after an error in the block.
    int32_t AfterRead() override;

    // Identity.
    const CString& GetKey() const { return m_Key; }
    int32_t GetKeyword() const { return m_Keyword; }
    int32_t GetOpinionKeyword() const { return m_OpinionKeyword; }
    // The position in the database's religion list, shared by the template and its live religion.
    int32_t GetIndex() const { return m_Index; }
    void SetIndex(int32_t index) { m_Index = index; }
    CReligionGroup& GetGroup() const { return *m_Group; }
    // The live religion at this religion's index; the null religion for an index out of range.
    CReligionInstance& GetInstance() const;
    bool IsOrthodox() const { return m_IsOrthodox; }
    bool IsAztec() const { return m_IsAztec; }
    bool IsBon() const { return m_IsBon; }
    bool IsTaoist() const { return m_IsTaoist; }

    bool GetSetting(EReligionSetting setting) const { return m_Settings[setting]; }
    void SetSetting(EReligionSetting setting, bool on) { m_Settings[setting] = on; }
    // The three-state settings as they apply, deferring to the group where the religion does.
    bool HasHeirDesignation() const;
    bool HasCoatOfArmsOnBaronyOnly() const;
    bool MergesRepublicInterface() const;
    int32_t GetHeirDesignationSetting() const { return m_HeirDesignation; }
    int32_t GetCoatOfArmsOnBaronyOnlySetting() const { return m_CoaOnBaronyOnly; }
    bool IsEnabled() const { return m_Settings[RELIGION_SETTING_enable]; }
    CDate GetStartDate() const { return m_StartDate; }
    CFixedPoint GetAggression() const { return m_Aggression; }
    int32_t GetMaxWives() const { return m_MaxWives; }
    // The yearly factor of the short-reign opinion; -1000 (raw -1000000) or below when the religion sets none.
    CFixedPoint GetShortReignOpinionYearMult() const { return m_ShortReignOpinionYearMult; }
    void SetShortReignOpinionYearMult(CFixedPoint mult) { m_ShortReignOpinionYearMult = mult; }
    void SetMaxWives(int32_t wives) { m_MaxWives = wives; }
    // May be negative in the files; the marriage rules count that as none.
    int32_t GetMaxConsorts() const { return m_MaxConsorts; }
    void SetMaxConsorts(int32_t consorts) { m_MaxConsorts = consorts; }

    // Links to other religions: live religions, the null religion when not set.
    CReligionInstance& GetParent() const { return *m_Parent; }
    CReligionInstance& GetOriginalParent() const { return *m_OriginalParent; }
    CReligionInstance& GetReformed() const { return *m_Reformed; }
    CReligionInstance& GetOriginalReformed() const { return *m_OriginalReformed; }
    CReligionInstance& GetSecondaryEventPictures() const { return *m_SecondaryEventPictures; }
    bool WasHeresy() const { return m_Settings[RELIGION_SETTING_was_heresy]; }
    // The new parent becomes this religion's; was_heresy notes that a valid parent was dropped. A valid
    // parent loses its own parent, and takes over this religion's other heresies.
    void SetParent(CReligionInstance& parent);
    // Hostile to another religion: a parent or a heresy of it, one of another group, or one of the same
    // group when the group says so.
    bool IsHostileTo(const CReligion& other) const;
    // pre_reformed, or some valid religion names this one as its reformed form.
    bool IsReformed() const;
    // The holder of the title that controls the religion; the null character without one.
    CCharacter& GetReligiousHead() const;

    // Intermarriage: the names read, resolved once every file is read into religions (first) or groups.
    void ResolveIntermarry();
    const std::vector<CReligionInstance*>& GetIntermarryReligions() const { return m_IntermarryReligions; }
    const std::vector<CReligionGroup*>& GetIntermarryGroups() const { return m_IntermarryGroups; }

    // Features: not owned, they belong to the feature groups.
    const std::vector<const CReligionFeature*>& GetFeatures() const { return m_Features; }
    bool HasFeature(int32_t keyword) const;
    // Runs the feature's effect with the character, then adds it.
    void AddFeature(const CReligionFeature& feature, const CCharacter& character);
    bool IsAlternateStartAllowed() const;

    // Names.
    // The override becomes the name, or nothing when the name is the key; the display name is the name's
    // text when it is a localisation key, else the name.
    void SetName(const CString& name);
    // Stored unless it equals the key or the name override.
    void SetFullName(const CString& fullName);
    void SetNameFromPattern(const CString& patternKey, const CString& value);
    const CString& GetNameOverride() const { return m_NameOverride; }
    const CString& GetFullNameOverride() const { return m_FullNameOverride; }
    // The display name, after the OLD_RELIGION text for an old religion that was reformed.
    CString GetName() const;
    // The full display name, computed again and kept.
    CString UpdateName();
    // The text with its scope expressions evaluated against this religion.
    CString ExpandText(const CString& text) const;
    const CString& GetDescription() const { return m_Description; }
    const std::vector<CString>& GetGodNames() const { return m_GodNames; }
    const std::vector<CString>& GetEvilGodNames() const { return m_EvilGodNames; }
    // The god name at the index modulo the number of names; empty without names.
    CString GetGodName(int32_t index) const;
    CString GetEvilGodName(int32_t index) const;
    const CString& GetCrusadeName() const { return m_CrusadeName; }
    const CString& GetScriptureName() const { return m_ScriptureName; }
    const CString& GetPriestTitle() const { return m_PriestTitle; }
    const CString& GetHighGodName() const { return m_HighGodName; }
    CString GetPietyName() const;
    // The piety a ruler of the religion gains each month while its realm is at peace.
    CFixedPoint GetPeacePietyGain() const { return m_PeacePietyGain; }
    // The text of a value of the religion's localisation scope (GetName, GetRandomGodNameCap, ...); empty
    // for a name that is none.
    CString GetScopeValue(const CString& value) const;

    // Holy sites and pentarchy seats.
    const std::vector<CLandedTitle*>& GetHolySites() const { return m_HolySites; }
    void AddHolySite(CLandedTitle& title) { m_HolySites.push_back(&title); }
    // The title is a site, or the primary barony of a county that is one.
    bool HasHolySite(const CLandedTitle& title) const;
    // The first site that is the old title (or the primary barony of it) becomes the new title.
    void ReplaceHolySite(CLandedTitle& oldTitle, CLandedTitle& newTitle);
    // Each site settles on the first held temple barony of its county, or falls back to the county.
    void UpdateHolySiteLocations();
    // Empties the list; each title keeps its mark while another religion still holds it.
    void ClearHolySites();
    void SetHolySites(const std::vector<CLandedTitle*>& sites) { m_HolySites = sites; }
    const std::vector<CLandedTitle*>& GetPentarchs() const { return m_Pentarchs; }
    void AddPentarch(CLandedTitle& title) { m_Pentarchs.push_back(&title); }
    bool HasPentarchy() const { return m_Settings[RELIGION_SETTING_pentarchy]; }

    // Authority between 0 and 1, into the value given; with a tooltip, one line per contribution.
    CFixedPoint& CalcAuthority(CFixedPoint& value, CString* tooltip) const;
    // A valid definition is added at the front until the end date.
    void AddAuthorityModifier(const CReligionModifier& definition, CDate endDate);
    const CAuthorityModifierList& GetAuthorityModifiers() const { return m_AuthorityModifiers; }

    // Reformation: whether the character may reform this religion now, the reasons against appended to
    // the tooltip; then the reform itself, which returns the religion that carries the features.
    bool CanReform(const CCharacter& character, CString* tooltip) const;
    CReligion& Reform(const CCharacter& reformer, const std::vector<const CReligionFeature*>& features);

    // The first day of the month: ended authority modifiers go, a pentarchy's head takes its seat, and a
    // heresy that has outgrown this religion takes its place.
    void MonthlyUpdate();

    // A number recorded for a title; a second one for the same title replaces the first.
    void SetTitleWeight(const CLandedTitle& title, int32_t value);
    // 0 for a title without one.
    int32_t GetTitleWeight(const CLandedTitle& title) const;

    const CFlagSet& GetFlags() const { return m_Flags; }
    const CKeyedModifier& GetProvinceModifier() const { return m_ProvinceModifierSlot.m_Modifier; }
    // What the religion gives its rulers' troops, and those that stand in provinces of the religion.
    const CKeyedModifier& GetUnitModifier() const { return m_UnitModifierSlot.m_Modifier; }
    const CKeyedModifier& GetUnitHomeModifier() const { return m_UnitHomeModifierSlot.m_Modifier; }
    const CKeyedModifier& GetCharacterModifier() const { return m_CharacterModifierSlot.m_Modifier; }
    CKeyedModifier& AccessCharacterModifier() { return m_CharacterModifierSlot.m_Modifier; }
    // The static modifier that marks the courts an exile of this religion shuns; null when none is named.
    const CKeyedModifier* GetExpelModifier() const { return m_ExpelModifier; }
    void SetExpelModifier(const CKeyedModifier* modifier) { m_ExpelModifier = modifier; }

protected:
    // The null religion: key noreligion in the null group, its own links.
    struct SNullTag
    {
    };
    explicit CReligion(SNullTag);
    void SetLinksToSelf(CReligionInstance& self);
    // The save form of the fields a template has, in their order, compared with the template.
    void WriteDifferences(CScriptWriter& writer, const CReligion& base) const;
    void ClearIntermarry();
    void ReadIntermarryNames(const std::vector<CString>& names);
    const std::vector<CString>& GetIntermarryNames() const { return m_IntermarryNames; }
    CAuthorityModifierList& AccessAuthorityModifiers() { return m_AuthorityModifiers; }
    void ClearFeatures() { m_Features.clear(); }

private:
    // A modifier that copies its values on assignment.
    class CModifierSlot
    {
    public:
        explicit CModifierSlot(const CString& key) : m_Modifier(key) {}
        CModifierSlot(const CModifierSlot& other) : m_Modifier(other.m_Modifier) {}
        CModifierSlot& operator=(const CModifierSlot& other);
        CKeyedModifier m_Modifier;
    };

    bool ReadSetting(CParser& parser, int32_t key);
    void ReadLinkKey(CParser& parser, CString& key);
    void ReadModifierBlock(CParser& parser, CKeyedModifier& modifier, bool clear);
    void ReadHolySites(CParser& parser);
    void ReadFeatures(CParser& parser);
    void ReadAuthority(CParser& parser);

    // Scope data.
    CFlagSet m_Flags;
    // Identity.
    CString m_Key;
    int32_t m_Keyword = 0;
    int32_t m_OpinionKeyword = 0;
    int32_t m_Index = 0;
    CReligionGroup* m_Group;
    bool m_IsOrthodox;
    bool m_IsAztec;
    bool m_IsBon;
    bool m_IsTaoist;
    // Names.
    CString m_NameOverride;
    CString m_FullNameOverride;
    CString m_DisplayName;
    CString m_FullDisplayName;
    CString m_Description;
    CString m_PietyName;
    CString m_ReligiousBranch;
    CString m_CrusadeName;
    CString m_ScriptureName;
    CString m_PriestTitle;
    CString m_HighGodName;
    CString m_CrusadeCB;
    CString m_InvasionCB;
    std::vector<CString> m_GodNames;
    std::vector<CString> m_EvilGodNames;
    std::vector<CString> m_MaleNames;
    std::vector<CString> m_FemaleNames;
    std::vector<CString> m_InterfaceSkins;
    // Links, each with the key it was read as.
    CReligionInstance* m_Parent;
    CReligionInstance* m_OriginalParent;
    CReligionInstance* m_Reformed;
    CReligionInstance* m_OriginalReformed;
    CReligionInstance* m_SecondaryEventPictures;
    CString m_ParentKey;
    CString m_OriginalParentKey;
    CString m_ReformedKey;
    CString m_OriginalReformedKey;
    CString m_SecondaryEventPicturesKey;
    bool m_ParentFromSave = false;
    // Intermarriage.
    std::vector<CString> m_IntermarryNames;
    std::vector<CReligionInstance*> m_IntermarryReligions;
    std::vector<CReligionGroup*> m_IntermarryGroups;
    // Presentation.
    int32_t m_Icon = 1;
    int32_t m_HeresyIcon = 1;
    CColor m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_GraphicalCulture = -1;
    int32_t m_ClothingHead = -1;
    int32_t m_ClothingPriest = -1;
    // Dates.
    CDate m_StartDate = Date_1_1_1;
    CDate m_LastCrusade = Date_1_1_1;
    // Modifiers.
    CModifierSlot m_ProvinceModifierSlot;
    CModifierSlot m_CharacterModifierSlot;
    CModifierSlot m_UnitModifierSlot;
    CModifierSlot m_UnitHomeModifierSlot;
    CModifierSlot m_CharacterModifierBlockSlot;
    const CKeyedModifier* m_ExpelModifier = nullptr;
    CFixedPoint m_Aggression = CFixedPoint::FromRaw(CFixedPoint::Scale);
    // Settings and numbers.
    bool m_Settings[RELIGION_SETTING_COUNT];
    int32_t m_MaxWives = 1;
    int32_t m_MaxConsorts = 0;
    int32_t m_IndependenceWarScoreBonus = 0;
    CFixedPoint m_ShortReignOpinionYearMult = CFixedPoint::FromRaw(-1000000);
    CFixedPoint m_PeacePietyGain;
    int32_t m_AIConvertSameGroup = 3;
    int32_t m_AIConvertOtherGroup = 3;
    int32_t m_HeirDesignation = HEIR_DESIGNATION_GROUP;
    int32_t m_CoaOnBaronyOnly = GROUP_SETTING_FROM_GROUP;
    int32_t m_MergeRepublicInterface = GROUP_SETTING_FROM_GROUP;
    int32_t m_SecretCult = 0;
    int32_t m_DynamicCultTemplate = 0;
    // Titles.
    std::vector<CLandedTitle*> m_HolySites;
    std::vector<CLandedTitle*> m_Pentarchs;
    std::vector<std::pair<const CLandedTitle*, int32_t>> m_TitleWeights;
    // Rules.
    CAuthorityModifierList m_AuthorityModifiers;
    std::vector<const CReligionFeature*> m_Features;

public:
    // The alternate_start condition: holds until the script framework reads conditions; tests may make
    // it fail.
    std::function<bool(const CScope&)> m_AlternateStart;
};

// The religion of characters without one: the null live religion, never valid.
const CReligion& GetNullReligion();
// Both valid and the same religion, or both invalid.
bool IsSameReligion(const CReligion& a, const CReligion& b);
