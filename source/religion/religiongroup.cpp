// CReligionGroup: its defaults, its reader and save form, its names and the shared null group.
#include "source/religion/religiongroup.h"

#include <algorithm>
#include <memory>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/culture/graphicalculturetypedatabase.h"
#include "source/localizationhelpers.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/religion/religionscript.h"
#include "source/script/scope.h"

using namespace NReligionScript;

namespace {

int32_t OpinionKeywordOf(const CString& text)
{
    try {
        return int32_t(GetOrAddTokenId(text));
    } catch (const std::runtime_error&) {
        // The token space is full: the group keeps no opinion keyword rather than failing to exist.
        return 0;
    }
}

class CNullReligionGroup : public CReligionGroup
{
public:
    CNullReligionGroup() : CReligionGroup("none", -1) { SetColor(CColor(0.2f, 0.263f, 0.337f, 1.0f)); }
    bool IsValid() const override { return false; }
};

}  // namespace

CReligionGroup::CReligionGroup(const CString& key, int32_t index)
    : m_AlternateStart([](const CScope&) { return true; }), m_Key(key), m_Index(index),
      m_IsIndian(key == "indian_group"), m_IsPagan(key == "pagan_group"), m_IsMuslim(key == "muslim"),
      m_IsChristian(key == "christian"), m_IsJewish(key == "jewish_group"), m_IsZoroastrian(key == "zoroastrian_group")
{
    if (key != "none")
        m_DisplayName = LocalizeKnownKey(key);
    m_OpinionKeyword = OpinionKeywordOf(key + "_opinion");
    m_ChurchOpinionKeyword = OpinionKeywordOf(key + "_church_opinion");
}

CReligionGroup::~CReligionGroup() = default;

void CReligionGroup::RemoveReligion(const CReligion& religion)
{
    m_Religions.erase(std::remove(m_Religions.begin(), m_Religions.end(), &religion), m_Religions.end());
}

int32_t CReligionGroup::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        SetName(ReadWord(parser));
        return 1;
    case KW_color:
        if (ExpectBlock(parser))
            m_Color.Read(parser);
        return 1;
    case KW_graphical_culture: {
        const int32_t culture = FindGraphicalCultureType(ReadWord(parser));
        if (culture >= 0)
            m_GraphicalCulture = culture;
        return 1;
    }
    case KW_male_names:
    case KW_female_names: {
        std::vector<CString>& names = key == KW_male_names ? m_MaleNames : m_FemaleNames;
        ReadWordList(parser, names);
        LOG_LINE(LOG_SETUP) << (key == KW_male_names ? "Male names for religion " : "Female names for religion ")
                            << m_Key << " is " << int32_t(names.size()) << std::endl;
        return 1;
    }
    case KW_has_coa_on_barony_only:
        ReadYesNo(parser, m_CoaOnBaronyOnly);
        return 1;
    case KW_playable:
        ReadYesNo(parser, m_Playable);
        return 1;
    case KW_priests_can_inherit:
        ReadYesNo(parser, m_TheocraticClaimants);
        return 1;
    case KW_has_heir_designation:
        ReadYesNo(parser, m_HeirDesignation);
        return 1;
    case KW_ai_peaceful:
        ReadYesNo(parser, m_AIPeaceful);
        return 1;
    case KW_hostile_within_group:
        ReadYesNo(parser, m_HostileWithinGroup);
        return 1;
    case KW_ai_fabricate_claims:
        ReadYesNo(parser, m_AIFabricateClaims);
        return 1;
    case KW_merge_republic_interface:
        ReadYesNo(parser, m_MergeRepublicInterface);
        return 1;
    case KW_crusade_cb:
        ReadWord(parser, m_CrusadeCB);
        return 1;
    case KW_piety_name:
        ReadWord(parser, m_PietyName);
        return 1;
    case KW_religious_clothing_priest:
        ReadInteger(parser, m_ClothingPriest);
        return 1;
    case KW_religious_clothing_head:
        ReadInteger(parser, m_ClothingHead);
        return 1;
    case KW_ai_convert_same_group:
        ReadInteger(parser, m_AIConvertSameGroup);
        return 1;
    case KW_ai_convert_other_group:
        ReadInteger(parser, m_AIConvertOtherGroup);
        return 1;
    case KW_alternate_start:
        SkipScriptBlock(parser);
        return 1;
    case KW_interface_skin:
        ReadWordList(parser, m_InterfaceSkins);
        return 1;
    default:
        ReadMemberReligion(parser);
        return 1;
    }
}

void CReligionGroup::ReadMemberReligion(CParser& parser)
{
    const CString key = parser.GetTokenText();
    if (!ExpectBlock(parser))
        return;
    ReligionDatabase& database = ReligionDatabase::Instance();
    // A religion read before, in this group or another, reads the block again into its live form and stays
    // where it was first read; the reset that ends loading makes its first block the one that lasts.
    if (CReligionInstance* existing = database.GetReligion(key); existing != nullptr && existing->IsValid()) {
        existing->Read(parser);
        return;
    }
    auto religion = std::make_unique<CReligion>(*this, key);
    religion->Read(parser);
    AddReligion(*religion);
    database.AddReligion(std::move(religion));
}

void CReligionGroup::WriteMembers(CScriptWriter& writer) const
{
    if (!m_NameOverride.empty()) {
        writer.WriteKey(KW_name);
        writer.WriteString(m_NameOverride);
    }
}

void CReligionGroup::SetName(const CString& name)
{
    m_NameOverride = name == m_Key ? CString() : name;
    m_DisplayName = HasLocalization(name) ? Localize(name) : name;
}

void CReligionGroup::SetNameFromPattern(const CString& patternKey, const CString& value)
{
    SetName(LocalizeStringKeyWithVar(patternKey, "INSERT", value));
}

bool CReligionGroup::IsAlternateStartAllowed() const
{
    const CScope scope;
    return m_AlternateStart(scope);
}

std::vector<CLandedTitle*> CReligionGroup::GetHolySitesOfActiveReligions() const
{
    std::vector<CLandedTitle*> sites;
    for (const CReligion* religion : m_Religions) {
        const CReligionInstance& live = religion->GetInstance();
        if (live.GetProvinceCount() > 0)
            sites.insert(sites.end(), live.GetHolySites().begin(), live.GetHolySites().end());
    }
    return sites;
}

int32_t NReligionScript::FindGraphicalCultureType(const CString& name)
{
    for (const auto& entry : CGraphicalCultureTypeDatabase::Instance().GetEntries()) {
        if (entry->GetName() == name)
            return entry->GetIndex();
    }
    return -1;
}

CReligionGroup& GetNullReligionGroup()
{
    static CNullReligionGroup null;
    return null;
}
