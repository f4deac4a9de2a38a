// CReligion: its defaults, its reader and the checks after reading, hostility, names, intermarriage,
// features and title weights, and the shared null religion.
#include "source/religion/religion.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/religion/religionscript.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

using namespace NReligionScript;

namespace {

struct SSettingInfo
{
    int32_t keyword;
    bool defaultValue;
};

constexpr SSettingInfo SettingInfos[RELIGION_SETTING_COUNT] = {
#define KORVATH_RELIGION_SETTING_INFO(key, value) {KW_##key, value},
    KORVATH_RELIGION_SETTINGS(KORVATH_RELIGION_SETTING_INFO)
#undef KORVATH_RELIGION_SETTING_INFO
};

int32_t KeywordOf(const CString& text)
{
    try {
        return int32_t(GetOrAddTokenId(text));
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// A modifier block: key = value for the fixed kinds, any other key a value of a kind the content defines.
class CModifierBlockReader : public CPersistent
{
public:
    explicit CModifierBlockReader(CModifier& modifier) : m_Modifier(modifier) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        CFixedPoint value;
        if (!ReadFixed(parser, value))
            return 0;
        for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind) {
            if (GetModifierKind(kind).GetKeyId() == key) {
                m_Modifier.SetValue(kind, value);
                return 1;
            }
        }
        m_Modifier.AddDefinedValue(KeywordOf(parser.GetTokenText()), value.GetRaw());
        return 1;
    }

private:
    CModifier& m_Modifier;
};

CReligionInstance* FindLink(const CString& key)
{
    if (key.empty())
        return &GetNullReligionInstance();
    CReligionInstance* religion = ReligionDatabase::Instance().GetReligion(key);
    return religion != nullptr ? religion : &GetNullReligionInstance();
}

// The first byte upper-cased as the C locale does, and the thorn of the game's character set.
CString CapitaliseFirst(CString text)
{
    if (text.empty())
        return text;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (first == 0xFE)
        text[0] = char(0xDE);
    else if (first < 0x80)
        text[0] = char(std::toupper(first));
    return text;
}

}  // namespace

CReligion::CModifierSlot& CReligion::CModifierSlot::operator=(const CModifierSlot& other)
{
    if (this != &other) {
        m_Modifier.Reset();
        m_Modifier.CopyValues(other.m_Modifier);
    }
    return *this;
}

CReligion::CReligion(CReligionGroup& group, const CString& key)
    : m_Key(key), m_Keyword(KeywordOf(key)), m_OpinionKeyword(KeywordOf(key + "_opinion")), m_Group(&group),
      m_IsOrthodox(key == "orthodox"), m_IsAztec(key == "aztec"), m_IsBon(key == "bon"), m_IsTaoist(key == "taoist"),
      m_Parent(&GetNullReligionInstance()), m_OriginalParent(m_Parent), m_Reformed(m_Parent),
      m_OriginalReformed(m_Parent), m_SecondaryEventPictures(m_Parent), m_ProvinceModifierSlot(key),
      m_CharacterModifierSlot(key), m_UnitModifierSlot(key), m_UnitHomeModifierSlot(key),
      m_CharacterModifierBlockSlot(key), m_DynamicCultTemplate(KeywordOf("secret_religious_society_template")),
      m_AlternateStart([](const CScope&) { return true; })
{
    for (int32_t setting = 0; setting < RELIGION_SETTING_COUNT; ++setting)
        m_Settings[setting] = SettingInfos[setting].defaultValue;
    SetName(key);
}

CReligion::CReligion(SNullTag)
    : m_Key("noreligion"), m_Group(&GetNullReligionGroup()), m_IsOrthodox(false), m_IsAztec(false), m_IsBon(false),
      m_IsTaoist(false), m_Parent(nullptr), m_OriginalParent(nullptr), m_Reformed(nullptr), m_OriginalReformed(nullptr),
      m_SecondaryEventPictures(nullptr), m_Color(GetNullReligionGroup().GetColor()),
      m_ProvinceModifierSlot("noreligion"), m_CharacterModifierSlot("noreligion"), m_UnitModifierSlot("noreligion"),
      m_UnitHomeModifierSlot("noreligion"), m_CharacterModifierBlockSlot("noreligion"),
      m_AlternateStart([](const CScope&) { return true; })
{
    for (int32_t setting = 0; setting < RELIGION_SETTING_COUNT; ++setting)
        m_Settings[setting] = SettingInfos[setting].defaultValue;
    m_DisplayName = LocalizeKnownKey(m_Key);
}

CReligion::~CReligion() = default;

void CReligion::SetLinksToSelf(CReligionInstance& self)
{
    m_Parent = m_OriginalParent = m_Reformed = m_OriginalReformed = m_SecondaryEventPictures = &self;
}

bool CReligion::ReadSetting(CParser& parser, int32_t key)
{
    if (key == KW_allows_matrilineal_marriage)
        key = KW_matrilineal_marriages;
    for (int32_t setting = 0; setting < RELIGION_SETTING_COUNT; ++setting) {
        if (SettingInfos[setting].keyword != key)
            continue;
        bool value = m_Settings[setting];
        if (!ReadYesNo(parser, value))
            return true;
        m_Settings[setting] = value;
        // pentarchy brings autocephaly with it and never takes it away; allow_viking_invasion sets its
        // override too, which a later line of its own may change.
        if (setting == RELIGION_SETTING_pentarchy)
            m_Settings[RELIGION_SETTING_autocephaly] = m_Settings[RELIGION_SETTING_autocephaly] || value;
        else if (setting == RELIGION_SETTING_allow_viking_invasion)
            m_Settings[RELIGION_SETTING_allow_viking_invasion_override] = value;
        return true;
    }
    return false;
}

void CReligion::ReadLinkKey(CParser& parser, CString& key)
{
    ReadWord(parser, key);
}

void CReligion::ReadModifierBlock(CParser& parser, CKeyedModifier& modifier, bool clear)
{
    if (!ExpectBlock(parser))
        return;
    if (clear)
        modifier.Reset();
    CModifierBlockReader reader(modifier);
    reader.Read(parser);
}

int32_t CReligion::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        SetName(ReadWord(parser));
        return 1;
    case KW_full_name:
        SetFullName(ReadWord(parser));
        return 1;
    case KW_desc:
        ReadWord(parser, m_Description);
        return 1;
    case KW_piety_name:
        ReadWord(parser, m_PietyName);
        return 1;
    case KW_religious_branch:
        ReadWord(parser, m_ReligiousBranch);
        return 1;
    case KW_crusade_name:
        ReadWord(parser, m_CrusadeName);
        return 1;
    case KW_scripture_name:
        ReadWord(parser, m_ScriptureName);
        return 1;
    case KW_priest_title:
        ReadWord(parser, m_PriestTitle);
        return 1;
    case KW_high_god_name:
        ReadWord(parser, m_HighGodName);
        return 1;
    case KW_crusade_cb:
        ReadWord(parser, m_CrusadeCB);
        return 1;
    case KW_can_grant_invasion_cb:
        ReadWord(parser, m_InvasionCB);
        return 1;
    case KW_parent: {
        ReadLinkKey(parser, m_ParentKey);
        const CString& file = parser.GetFileName();
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".txt") != 0)
            m_ParentFromSave = true;
        return 1;
    }
    case KW_original_parent:
        ReadLinkKey(parser, m_OriginalParentKey);
        return 1;
    case KW_reformed:
        ReadLinkKey(parser, m_ReformedKey);
        return 1;
    case KW_original_reformed:
        ReadLinkKey(parser, m_OriginalReformedKey);
        return 1;
    case KW_secondary_event_pictures:
        ReadLinkKey(parser, m_SecondaryEventPicturesKey);
        return 1;
    case KW_intermarry: {
        CString name;
        if (ReadWord(parser, name))
            m_IntermarryNames.push_back(name);
        return 1;
    }
    case KW_god_names:
    case KW_evil_god_names: {
        std::vector<CString>& names = key == KW_god_names ? m_GodNames : m_EvilGodNames;
        if (ExpectBlock(parser)) {
            names.clear();
            parser.ReadStringList(names);
        }
        return 1;
    }
    case KW_male_names:
        ReadWordList(parser, m_MaleNames);
        return 1;
    case KW_female_names:
        ReadWordList(parser, m_FemaleNames);
        return 1;
    case KW_interface_skin:
        ReadWordList(parser, m_InterfaceSkins);
        return 1;
    case KW_holy_sites:
        ReadHolySites(parser);
        return 1;
    case KW_features:
        ReadFeatures(parser);
        return 1;
    case KW_icon:
        ReadInteger(parser, m_Icon);
        return 1;
    case KW_heresy_icon:
        ReadInteger(parser, m_HeresyIcon);
        return 1;
    case KW_max_wives:
        ReadInteger(parser, m_MaxWives);
        return 1;
    case KW_max_consorts:
        ReadInteger(parser, m_MaxConsorts);
        return 1;
    case KW_independence_war_score_bonus:
        ReadInteger(parser, m_IndependenceWarScoreBonus);
        return 1;
    case KW_religious_clothing_head:
        ReadInteger(parser, m_ClothingHead);
        return 1;
    case KW_religious_clothing_priest:
        ReadInteger(parser, m_ClothingPriest);
        return 1;
    case KW_ai_convert_same_group:
        ReadInteger(parser, m_AIConvertSameGroup);
        return 1;
    case KW_ai_convert_other_group:
        ReadInteger(parser, m_AIConvertOtherGroup);
        return 1;
    case KW_aggression:
        if (ReadFixed(parser, m_Aggression) && m_Aggression.GetRaw() < 0) {
            m_Aggression = CFixedPoint();
            LOG_LINE(LOG_KORVATH_ERROR) << "Error: \"AI aggression cannot be negative\" in file: \""
                                        << parser.GetFileName() << "\"" << std::endl;
        }
        return 1;
    case KW_short_reign_opinion_year_mult:
        ReadFixed(parser, m_ShortReignOpinionYearMult);
        return 1;
    case KW_peace_piety_gain:
        ReadFixed(parser, m_PeacePietyGain);
        return 1;
    case KW_date: {
        CString text;
        if (ReadWord(parser, text)) {
            m_StartDate.Parse(text);
            m_Settings[RELIGION_SETTING_enable] = false;
        }
        return 1;
    }
    case KW_last_crusade: {
        CString text;
        if (ReadWord(parser, text))
            m_LastCrusade.Parse(text);
        return 1;
    }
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
    case KW_province:
        ReadModifierBlock(parser, m_ProvinceModifierSlot.m_Modifier, false);
        return 1;
    case KW_character:
        ReadModifierBlock(parser, m_CharacterModifierSlot.m_Modifier, false);
        return 1;
    case KW_unit_modifier:
        ReadModifierBlock(parser, m_UnitModifierSlot.m_Modifier, true);
        return 1;
    case KW_unit_home_modifier:
        ReadModifierBlock(parser, m_UnitHomeModifierSlot.m_Modifier, true);
        return 1;
    case KW_character_modifier:
        ReadModifierBlock(parser, m_CharacterModifierBlockSlot.m_Modifier, true);
        m_CharacterModifierBlockSlot.m_Modifier.SetName(m_Key);
        return 1;
    case KW_expel_modifier:
        m_ExpelModifier = CStaticModifierDatabase::Instance().Find(ReadWord(parser));
        return 1;
    case KW_authority:
        ReadAuthority(parser);
        return 1;
    case KW_alternate_start:
        SkipScriptBlock(parser);
        return 1;
    case KW_secret_cult:
    case KW_dynamic_cult_template: {
        CString word;
        if (ReadWord(parser, word))
            (key == KW_secret_cult ? m_SecretCult : m_DynamicCultTemplate) = int32_t(GetOrAddTokenId(word));
        return 1;
    }
    case KW_has_heir_designation: {
        bool on = false;
        if (ReadYesNo(parser, on))
            m_HeirDesignation = on ? HEIR_DESIGNATION_ON : HEIR_DESIGNATION_GROUP;
        return 1;
    }
    case KW_has_coa_on_barony_only:
    case KW_merge_republic_interface: {
        bool on = false;
        if (ReadYesNo(parser, on))
            (key == KW_has_coa_on_barony_only ? m_CoaOnBaronyOnly : m_MergeRepublicInterface) =
                on ? GROUP_SETTING_YES : GROUP_SETTING_NO;
        return 1;
    }
    case KW_crusade:
        // The religion's crusade comes with the crusade record; its block is passed over until then.
        SkipScriptBlock(parser);
        return 1;
    case KW_flags:
        if (ExpectBlock(parser))
            m_Flags.Read(parser);
        return 1;
    case KW_variables:
    case KW_vars:
    case KW_saved_event_target:
        // Script variables and event targets come with the script framework's scope data.
        SkipScriptBlock(parser);
        return 1;
    default:
        if (ReadSetting(parser, key))
            return 1;
        return parser.ReportUnexpected();
    }
}

void CReligion::ReadHolySites(CParser& parser)
{
    if (!ExpectBlock(parser))
        return;
    std::vector<CString> keys;
    parser.ReadStringList(keys);
    ClearHolySites();
    for (const CString& key : keys) {
        if (key.empty())
            continue;
        CLandedTitle* title = CTitleDatabase::Instance().FindByKey(key);
        if (title != nullptr && title->IsValid())
            m_HolySites.push_back(title);
    }
}

void CReligion::ReadFeatures(CParser& parser)
{
    if (!ExpectBlock(parser))
        return;
    std::vector<CString> words;
    parser.ReadStringList(words);
    m_Features.clear();
    for (const CString& word : words) {
        // A word the program does not know names no feature: every feature's key is registered.
        const int32_t id = FindTokenId(word);
        if (id < 0)
            continue;
        if (const CReligionFeature* feature = ReligionDatabase::Instance().FindFeature(id))
            m_Features.push_back(feature);
    }
}

void CReligion::ReadAuthority(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return;
    auto entry = std::make_unique<CAuthorityModifier>();
    entry->Read(parser);
    m_AuthorityModifiers.Append(std::move(entry));
}

int32_t CReligion::AfterRead()
{
    m_Parent = FindLink(m_ParentKey);
    m_OriginalParent = FindLink(m_OriginalParentKey);
    m_Reformed = FindLink(m_ReformedKey);
    m_OriginalReformed = FindLink(m_OriginalReformedKey);
    m_SecondaryEventPictures = FindLink(m_SecondaryEventPicturesKey);
    // A religion cannot be a heresy of itself: the parent chain must end.
    if (m_Parent == &GetInstance() && IsValid())
        m_Parent = &GetNullReligionInstance();
    if (!m_OriginalParent->IsValid() && !m_ParentFromSave)
        m_OriginalParent = m_Parent;
    if (!m_OriginalReformed->IsValid())
        m_OriginalReformed = m_Reformed;
    if (m_Parent->IsValid()) {
        for (auto [own, parents] : {std::pair{&m_CrusadeName, &m_Parent->m_CrusadeName},
                                    std::pair{&m_ScriptureName, &m_Parent->m_ScriptureName},
                                    std::pair{&m_PriestTitle, &m_Parent->m_PriestTitle},
                                    std::pair{&m_HighGodName, &m_Parent->m_HighGodName}}) {
            if (own->empty())
                *own = *parents;
        }
        if (m_Parent != this) {
            if (m_GodNames.empty())
                m_GodNames = m_Parent->m_GodNames;
            if (m_EvilGodNames.empty())
                m_EvilGodNames = m_Parent->m_EvilGodNames;
        }
    }
    return 1;
}

CReligionInstance& CReligion::GetInstance() const
{
    return ReligionDatabase::Instance().GetReligionByIndex(m_Index);
}

bool CReligion::HasHeirDesignation() const
{
    if (m_HeirDesignation == HEIR_DESIGNATION_GROUP)
        return m_Group->HasHeirDesignation();
    return m_HeirDesignation == HEIR_DESIGNATION_ON;
}

bool CReligion::HasCoatOfArmsOnBaronyOnly() const
{
    if (m_CoaOnBaronyOnly == GROUP_SETTING_FROM_GROUP)
        return m_Group->HasCoatOfArmsOnBaronyOnly();
    return m_CoaOnBaronyOnly == GROUP_SETTING_YES;
}

bool CReligion::MergesRepublicInterface() const
{
    if (m_MergeRepublicInterface == GROUP_SETTING_FROM_GROUP)
        return m_Group->MergesRepublicInterface();
    return m_MergeRepublicInterface == GROUP_SETTING_YES;
}

bool CReligion::IsHostileTo(const CReligion& other) const
{
    const CReligion& self = GetInstance();
    const CReligion& them = other.GetInstance();
    if (&self == &them)
        return false;
    if ((self.IsValid() && &them.GetParent() == &self) || (them.IsValid() && &self.GetParent() == &them))
        return true;
    if (&self.GetGroup() == &them.GetGroup())
        return self.GetGroup().IsHostileWithinGroup();
    return self.IsValid() && them.IsValid();
}

bool CReligion::IsReformed() const
{
    if (m_Settings[RELIGION_SETTING_pre_reformed])
        return true;
    const CReligionInstance& self = GetInstance();
    for (const CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        if (religion->IsValid() && &religion->GetReformed() == &self)
            return true;
    }
    return false;
}

CCharacter& CReligion::GetReligiousHead() const
{
    return CTitleDatabase::Instance().GetReligiousHeadTitle(GetInstance()).GetHolder();
}

void CReligion::ClearIntermarry()
{
    m_IntermarryReligions.clear();
    m_IntermarryGroups.clear();
}

void CReligion::ReadIntermarryNames(const std::vector<CString>& names)
{
    m_IntermarryNames = names;
    ClearIntermarry();
    ResolveIntermarry();
}

void CReligion::ResolveIntermarry()
{
    ReligionDatabase& database = ReligionDatabase::Instance();
    for (const CString& name : m_IntermarryNames) {
        if (CReligionInstance* religion = database.GetReligion(name)) {
            m_IntermarryReligions.push_back(religion);
            continue;
        }
        CReligionGroup& group = database.GetReligionGroup(name);
        if (group.IsValid())
            m_IntermarryGroups.push_back(&group);
    }
    m_IntermarryNames.clear();
}

bool CReligion::HasFeature(int32_t keyword) const
{
    return std::any_of(m_Features.begin(), m_Features.end(),
                       [keyword](const CReligionFeature* feature) { return feature->GetKey() == keyword; });
}

void CReligion::AddFeature(const CReligionFeature& feature, const CCharacter& character)
{
    feature.Execute(*this, character);
    m_Features.push_back(&feature);
}

bool CReligion::IsAlternateStartAllowed() const
{
    const CScope scope;
    return m_AlternateStart(scope);
}

void CReligion::SetName(const CString& name)
{
    m_NameOverride = name == m_Key ? CString() : name;
    m_DisplayName = HasLocalization(name) ? Localize(name) : name;
}

void CReligion::SetFullName(const CString& fullName)
{
    m_FullNameOverride = fullName == m_Key || fullName == m_NameOverride ? CString() : fullName;
}

void CReligion::SetNameFromPattern(const CString& patternKey, const CString& value)
{
    const CString name = LocalizeStringKeyWithVar(patternKey, "INSERT", value);
    SetName(name);
    const CString fullKey = patternKey + "_full";
    SetFullName(HasLocalization(fullKey) ? LocalizeStringKeyWithVar(fullKey, "INSERT", value) : name);
}

CString CReligion::GetName() const
{
    CString text = m_DisplayName;
    if (m_Parent->IsValid() && m_Reformed->IsValid())
        text = LocalizeKnownKey("OLD_RELIGION") + m_DisplayName;
    return ExpandText(text);
}

CString CReligion::UpdateName()
{
    CString text = !m_FullNameOverride.empty() ? m_FullNameOverride : m_DisplayName;
    if (m_Parent->IsValid() && m_Reformed->IsValid())
        text = LocalizeKnownKey("OLD_RELIGION") + m_DisplayName;
    if (!text.empty() && HasLocalization(text))
        text = Localize(text);
    m_FullDisplayName = ExpandText(text);
    return m_FullDisplayName;
}

CString CReligion::ExpandText(const CString& text) const
{
    // The localisation scope context evaluates scope expressions once it reads them; until then a
    // religion's texts are shown as they are.
    return text;
}

CString CReligion::GetGodName(int32_t index) const
{
    if (m_GodNames.empty())
        return CString();
    const int32_t count = int32_t(m_GodNames.size());
    return m_GodNames[size_t((index % count + count) % count)];
}

CString CReligion::GetEvilGodName(int32_t index) const
{
    if (m_EvilGodNames.empty())
        return CString();
    const int32_t count = int32_t(m_EvilGodNames.size());
    return m_EvilGodNames[size_t((index % count + count) % count)];
}

CString CReligion::GetPietyName() const
{
    return LocalizeKnownKey(!m_PietyName.empty() ? m_PietyName : m_Group->GetPietyNameKey());
}

CString CReligion::GetScopeValue(const CString& value) const
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    // The random god names change with the month and the year and differ between religions.
    const int32_t godIndex = (state != nullptr ? state->GetMonth() + state->GetYear() : 0) + m_Index;
    if (value == "GetName")
        return GetName();
    if (value == "GetFullName")
        return const_cast<CReligion*>(this)->UpdateName();
    if (value == "GetGroupName")
        return m_Group->GetName();
    if (value == "GetRandomGodName")
        return GetGodName(godIndex);
    if (value == "GetRandomGodNameCap")
        return CapitaliseFirst(GetGodName(godIndex));
    if (value == "GetRandomEvilGodName")
        return GetEvilGodName(godIndex);
    if (value == "GetRandomEvilGodNameCap")
        return CapitaliseFirst(GetEvilGodName(godIndex));
    if (value == "GetCrusadeName")
        return LocalizeKnownKey(m_CrusadeName);
    if (value == "GetScriptureName")
        return LocalizeKnownKey(m_ScriptureName);
    if (value == "GetPriestTitle")
        return LocalizeKnownKey(m_PriestTitle);
    if (value == "GetPriestTitleCap")
        return CapitaliseFirst(LocalizeKnownKey(m_PriestTitle));
    if (value == "GetPietyName")
        return GetPietyName();
    if (value == "GetHighGodName")
        return LocalizeKnownKey(m_HighGodName);
    if (value == "GetHighGodNameCap")
        return CapitaliseFirst(LocalizeKnownKey(m_HighGodName));
    if (value == "GetDesc")
        return LocalizeKnownKey(m_Description);
    return CString();
}

void CReligion::SetTitleWeight(const CLandedTitle& title, int32_t value)
{
    for (std::pair<const CLandedTitle*, int32_t>& weight : m_TitleWeights) {
        if (weight.first == &title) {
            weight.second = value;
            return;
        }
    }
    m_TitleWeights.emplace_back(&title, value);
}

int32_t CReligion::GetTitleWeight(const CLandedTitle& title) const
{
    for (const std::pair<const CLandedTitle*, int32_t>& weight : m_TitleWeights) {
        if (weight.first == &title)
            return weight.second;
    }
    return 0;
}

const CReligion& GetNullReligion()
{
    return GetNullReligionInstance();
}

bool IsSameReligion(const CReligion& a, const CReligion& b)
{
    return a.IsValid() == b.IsValid() && (!a.IsValid() || a.GetIndex() == b.GetIndex());
}
