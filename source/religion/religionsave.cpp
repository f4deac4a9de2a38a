// CReligion: the save form of a live religion, written as its differences from the template it was made
// from, key for key as the reader reads them back.
#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/modifier/modifierkind.h"
#include "source/religion/religion.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/title/landedtitle.h"

namespace {

void WriteWordList(CScriptWriter& writer, int32_t key, const std::vector<CString>& words)
{
    writer.WriteKey(key);
    writer.BeginBlock(false);
    for (const CString& word : words) {
        writer.WriteToken(TOKEN_SPACE);
        writer.WriteString(word, true);
    }
    writer.WriteToken(TOKEN_SPACE);
    writer.EndBlock(false);
}

bool SameModifier(const CModifier& a, const CModifier& b)
{
    for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind) {
        if (a.GetValue(kind) != b.GetValue(kind))
            return false;
    }
    return a.GetDefinedValues() == b.GetDefinedValues();
}

void WriteModifier(CScriptWriter& writer, int32_t key, const CModifier& modifier)
{
    writer.WriteKey(key);
    writer.BeginBlock(true);
    for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind) {
        if (modifier.GetValue(kind).GetRaw() != 0)
            writer.WriteFixedPoint(GetModifierKind(kind).GetKeyId(), modifier.GetValue(kind));
    }
    for (const CModifier::DefinedValue& value : modifier.GetDefinedValues())
        writer.WriteFixedPoint(value.first, CFixedPoint::FromRaw(value.second));
    writer.EndBlock(true);
}

}  // namespace

void CReligion::WriteDifferences(CScriptWriter& writer, const CReligion& base) const
{
    if (!m_Flags.GetIds().empty()) {
        writer.WriteKey(KW_flags);
        m_Flags.Write(writer);
    }
    if (!m_Settings[RELIGION_SETTING_enable])
        writer.WriteBool(KW_enable, false);
    if (m_LastCrusade.GetYear() > 1)
        writer.WriteText(KW_last_crusade, m_LastCrusade.ToString());
    writer.WriteText(KW_parent, m_Parent->GetKey());
    if (m_OriginalParent->IsValid())
        writer.WriteText(KW_original_parent, m_OriginalParent->GetKey());
    writer.WriteBool(KW_was_heresy, m_Settings[RELIGION_SETTING_was_heresy]);
    if (m_Settings[RELIGION_SETTING_allow_viking_invasion_override] !=
        m_Settings[RELIGION_SETTING_allow_viking_invasion])
        writer.WriteBool(KW_allow_viking_invasion_override,
                         m_Settings[RELIGION_SETTING_allow_viking_invasion_override]);
    if (m_Reformed->IsValid())
        writer.WriteText(KW_reformed, m_Reformed->GetKey());
    if (m_OriginalReformed->IsValid())
        writer.WriteText(KW_original_reformed, m_OriginalReformed->GetKey());
    for (const std::unique_ptr<CAuthorityModifier>& entry : m_AuthorityModifiers.GetEntries()) {
        writer.WriteKey(KW_authority);
        entry->Write(writer);
    }
    if (m_HolySites != base.m_HolySites) {
        std::vector<CString> keys;
        for (const CLandedTitle* site : m_HolySites)
            keys.push_back(site->GetKey());
        WriteWordList(writer, KW_holy_sites, keys);
    }
    if (!m_NameOverride.empty())
        writer.WriteText(KW_name, m_NameOverride);
    if (!m_FullNameOverride.empty())
        writer.WriteText(KW_full_name, m_FullNameOverride);
    if (!m_Description.empty())
        writer.WriteText(KW_desc, m_Description);

    const auto text = [&](int32_t key, const CString& own, const CString& theirs) {
        if (own != theirs)
            writer.WriteText(key, own);
    };
    const auto words = [&](int32_t key, const std::vector<CString>& own, const std::vector<CString>& theirs) {
        if (own != theirs)
            WriteWordList(writer, key, own);
    };
    const auto setting = [&](EReligionSetting which, int32_t key) {
        if (m_Settings[which] != base.m_Settings[which])
            writer.WriteBool(key, m_Settings[which]);
    };
    const auto number = [&](int32_t key, int32_t own, int32_t theirs) {
        if (own != theirs)
            writer.WriteInt(key, own);
    };
    const auto fixed = [&](int32_t key, CFixedPoint own, CFixedPoint theirs) {
        if (own != theirs)
            writer.WriteFixedPoint(key, own);
    };
    const auto modifier = [&](int32_t key, const CModifierSlot& own, const CModifierSlot& theirs) {
        if (!SameModifier(own.m_Modifier, theirs.m_Modifier))
            WriteModifier(writer, key, own.m_Modifier);
    };
    text(KW_scripture_name, m_ScriptureName, base.m_ScriptureName);
    text(KW_high_god_name, m_HighGodName, base.m_HighGodName);
    words(KW_god_names, m_GodNames, base.m_GodNames);
    words(KW_evil_god_names, m_EvilGodNames, base.m_EvilGodNames);
    text(KW_crusade_name, m_CrusadeName, base.m_CrusadeName);
    text(KW_piety_name, m_PietyName, base.m_PietyName);
    text(KW_priest_title, m_PriestTitle, base.m_PriestTitle);
    text(KW_religious_branch, m_ReligiousBranch, base.m_ReligiousBranch);
    setting(RELIGION_SETTING_is_name_randomized, KW_is_name_randomized);
    setting(RELIGION_SETTING_has_randomized_features, KW_has_randomized_features);
    fixed(KW_peace_piety_gain, m_PeacePietyGain, base.m_PeacePietyGain);
    setting(RELIGION_SETTING_pacifist, KW_pacifist);
    number(KW_ai_convert_same_group, m_AIConvertSameGroup, base.m_AIConvertSameGroup);
    number(KW_ai_convert_other_group, m_AIConvertOtherGroup, base.m_AIConvertOtherGroup);
    setting(RELIGION_SETTING_peace_prestige_loss, KW_peace_prestige_loss);
    fixed(KW_aggression, m_Aggression, base.m_Aggression);
    modifier(KW_unit_modifier, m_UnitModifierSlot, base.m_UnitModifierSlot);
    modifier(KW_unit_home_modifier, m_UnitHomeModifierSlot, base.m_UnitHomeModifierSlot);
    modifier(KW_character_modifier, m_CharacterModifierBlockSlot, base.m_CharacterModifierBlockSlot);
    setting(RELIGION_SETTING_hard_to_convert, KW_hard_to_convert);
    setting(RELIGION_SETTING_raised_vassal_opinion_loss, KW_raised_vassal_opinion_loss);
    setting(RELIGION_SETTING_attacking_same_religion_piety_loss, KW_attacking_same_religion_piety_loss);
    number(KW_max_wives, m_MaxWives, base.m_MaxWives);
    number(KW_max_consorts, m_MaxConsorts, base.m_MaxConsorts);
    setting(RELIGION_SETTING_women_can_take_consorts, KW_women_can_take_consorts);
    setting(RELIGION_SETTING_men_can_take_consorts, KW_men_can_take_consorts);
    setting(RELIGION_SETTING_feminist, KW_feminist);
    // Turned off during play, the setting saves as no, which reads back as the group's: the save form
    // keeps no third state.
    if (m_HeirDesignation != base.m_HeirDesignation)
        writer.WriteBool(KW_has_heir_designation, m_HeirDesignation == HEIR_DESIGNATION_ON);
    fixed(KW_short_reign_opinion_year_mult, m_ShortReignOpinionYearMult, base.m_ShortReignOpinionYearMult);
    setting(RELIGION_SETTING_uses_jizya_tax, KW_uses_jizya_tax);
    setting(RELIGION_SETTING_can_retire_to_monastery, KW_can_retire_to_monastery);
    setting(RELIGION_SETTING_can_excommunicate, KW_can_excommunicate);
    setting(RELIGION_SETTING_can_grant_divorce, KW_can_grant_divorce);
    text(KW_can_grant_invasion_cb, m_InvasionCB, base.m_InvasionCB);
    setting(RELIGION_SETTING_can_grant_claim, KW_can_grant_claim);
    setting(RELIGION_SETTING_can_call_crusade, KW_can_call_crusade);
    setting(RELIGION_SETTING_divine_blood, KW_divine_blood);
    setting(RELIGION_SETTING_psc_marriage, KW_psc_marriage);
    setting(RELIGION_SETTING_cousin_marriage, KW_cousin_marriage);
    setting(RELIGION_SETTING_pc_marriage, KW_pc_marriage);
    setting(RELIGION_SETTING_bs_marriage, KW_bs_marriage);
    setting(RELIGION_SETTING_seafarer, KW_seafarer);
    setting(RELIGION_SETTING_allow_looting, KW_allow_looting);
    setting(RELIGION_SETTING_allow_rivermovement, KW_allow_rivermovement);
    setting(RELIGION_SETTING_reformer_head_of_religion, KW_reformer_head_of_religion);
    setting(RELIGION_SETTING_no_head_of_religion, KW_no_head_of_religion);
    // pentarchy before autocephaly: reading pentarchy back may turn autocephaly on, never off.
    setting(RELIGION_SETTING_pentarchy, KW_pentarchy);
    setting(RELIGION_SETTING_autocephaly, KW_autocephaly);
    setting(RELIGION_SETTING_uses_decadence, KW_uses_decadence);
    setting(RELIGION_SETTING_can_have_antipopes, KW_can_have_antipopes);
    setting(RELIGION_SETTING_priests_can_inherit, KW_priests_can_inherit);
    setting(RELIGION_SETTING_priests_can_marry, KW_priests_can_marry);
    setting(RELIGION_SETTING_female_temple_holders, KW_female_temple_holders);
    setting(RELIGION_SETTING_male_temple_holders, KW_male_temple_holders);
    setting(RELIGION_SETTING_defensive_attrition, KW_defensive_attrition);
    setting(RELIGION_SETTING_ignores_defensive_attrition, KW_ignores_defensive_attrition);
    setting(RELIGION_SETTING_matrilineal_marriages, KW_allows_matrilineal_marriage);
    setting(RELIGION_SETTING_rel_head_defense, KW_rel_head_defense);
    if (m_IntermarryReligions != base.m_IntermarryReligions || m_IntermarryGroups != base.m_IntermarryGroups) {
        std::vector<CString> keys;
        for (const CReligionInstance* religion : m_IntermarryReligions)
            keys.push_back(religion->GetKey());
        for (const CReligionGroup* group : m_IntermarryGroups)
            keys.push_back(group->GetKey());
        WriteWordList(writer, KW_intermarry, keys);
    }
    if (!m_Features.empty()) {
        std::vector<CString> keys;
        for (const CReligionFeature* feature : m_Features)
            keys.push_back(GetKeywordText(feature->GetKey()));
        WriteWordList(writer, KW_features, keys);
    }
}
