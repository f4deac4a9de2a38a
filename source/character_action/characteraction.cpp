// CCharacterAction: its keys and the texts it gives a councillor.
#include "source/character_action/characteraction.h"

#include <cstdlib>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/localizationhelpers.h"
#include "source/map/map.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/title/jobtitle.h"

namespace {

CString ActionProvinceName(uint16_t id)
{
    const CMap* map = CMap::AccessInstance();
    return map != nullptr && id != 0 && id < map->GetProvinces().size() ? map->GetProvince(id).GetName() : CString();
}

}  // namespace

CCharacterAction::CCharacterAction(const CString& key, int32_t index) : m_Key(key), m_Index(index), m_Modifier(key)
{
}

int32_t CCharacterAction::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_offmap:
        parser.ReadBool(m_Offmap);
        return 1;
    case KW_attribute: {
        CString word;
        parser.ReadString(word);
        // Diplomacy, and any word that names no other attribute, is the first attribute.
        m_Attribute = TitleAttributeFromKeyword(word);
        return 1;
    }
    case KW_attribute_cap: {
        CString text;
        parser.ReadString(text);
        m_AttributeCap = int32_t(std::strtol(text.c_str(), nullptr, 10));
        return 1;
    }
    case KW_liege_modifier: {
        CString name;
        parser.ReadString(name);
        m_LiegeModifier = CStaticModifierDatabase::Instance().Find(name);
        return 1;
    }
    case KW_events: {
        std::vector<CString> names;
        parser.ReadStringList(names);
        m_EventNames.insert(m_EventNames.end(), names.begin(), names.end());
        return 1;
    }
    case KW_trigger:
    case KW_potential:
    case KW_display_on_map:
        // Conditions and map colouring rules are passed over until the script language reads them.
        parser.SkipValue();
        return 1;
    default:
        return m_Modifier.ReadMember(parser, key);
    }
}

CString CCharacterAction::GetLocalizedName() const
{
    return Localize(m_Key);
}

bool CCharacterAction::IsTriggerMet(const CCharacter&, const CCharacter&, uint16_t) const
{
    return IsValid();
}

bool CCharacterAction::IsPotentialMet(const CCharacter&, const CCharacter&, uint16_t) const
{
    return IsValid();
}

bool CCharacterAction::IsTargetMet(const CCharacter&, uint16_t) const
{
    return IsValid();
}

CString CCharacterAction::GetDescription(const CCharacter&) const
{
    return Localize(m_Key + "_desc");
}

CString CCharacterAction::GetLocationText(const CCharacter& councillor) const
{
    const uint16_t province = councillor.GetJobActionLocation();
    if (!m_Offmap && province != 0) {
        return "\n" +
               LocalizeWith2Vars("ACTION_IN_PROV", "ACTION", GetLocalizedName(), "WHERE", ActionProvinceName(province));
    }
    return "\n" + LocalizeStringKeyWithVars("ACTION_DESC_OFF_MAP",
                                            {{"ACTION", GetLocalizedName()},
                                             {"WHERE", ActionProvinceName(councillor.GetActionLocationDesc(nullptr))},
                                             {"LIEGE", councillor.GetHost().GetDisplayName()}});
}

const CCharacterAction& GetNullCharacterAction()
{
    static const CCharacterAction null("NO_TITLE", 0);
    return null;
}
