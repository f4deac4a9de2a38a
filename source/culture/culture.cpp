// CCulture: reading and writing a culture, its name lists and names, and the shared null culture.
#include "source/culture/culture.h"

#include <cctype>
#include <cstdlib>

#include "korvathlib/base/numberscan.h"
#include "korvathlib/graphics/color.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/culture/culturedatabase.h"
#include "source/culture/culturegroup.h"
#include "source/modifier/staticmodifierdatabase.h"

namespace {
class CNullCulture : public CCulture
{
public:
    CNullCulture() : CCulture("noculture", &GetNullCultureGroup())
    {
        SetColor(0.2f, 0.263f, 0.337f, 1.0f);
        GetNullCultureGroup().AddCulture(*this);
    }
    ~CNullCulture() override { GetNullCultureGroup().RemoveCulture(*this); }
    bool IsValid() const override { return false; }
};

int32_t TokenOf(const CString& text)
{
    try {
        return int32_t(GetOrAddTokenId(text));
    } catch (const std::runtime_error&) {
        // No room left for another word: scripts cannot name this one.
        return 0;
    }
}

struct SFlagKey
{
    int32_t keyword;
    ECultureFlag flag;
};

constexpr SFlagKey FlagKeys[] = {
    {KW_prefix, CULTURE_PREFIX},
    {KW_horde, CULTURE_HORDE},
    {KW_dynasty_title_names, CULTURE_DYNASTY_TITLE_NAMES},
    {KW_founder_named_dynasties, CULTURE_FOUNDER_NAMED_DYNASTIES},
    {KW_disinherit_from_blinding, CULTURE_DISINHERIT_FROM_BLINDING},
    {KW_used_for_random, CULTURE_USED_FOR_RANDOM},
    {KW_dukes_called_kings, CULTURE_DUKES_CALLED_KINGS},
    {KW_count_titles_hidden, CULTURE_COUNT_TITLES_HIDDEN},
    {KW_baron_titles_hidden, CULTURE_BARON_TITLES_HIDDEN},
    {KW_seafarer, CULTURE_SEAFARER},
    {KW_allow_looting, CULTURE_ALLOW_LOOTING},
    {KW_allow_in_yendrim, CULTURE_ALLOW_IN_YENDRIM},
    {KW_castes, CULTURE_CASTES},
    {KW_nomadic_in_alt_start, CULTURE_NOMADIC_IN_ALT_START},
    {KW_feminist, CULTURE_FEMINIST},
    {KW_dynasty_name_first, CULTURE_DYNASTY_NAME_FIRST},
};

constexpr int32_t ChanceKeys[6] = {KW_pat_grf_name_chance, KW_mat_grf_name_chance, KW_father_name_chance,
                                   KW_pat_grm_name_chance, KW_mat_grm_name_chance, KW_mother_name_chance};

CString NameFromKey(const SCultureNameList& list, const CString& key)
{
    for (size_t i = 0; i < list.keys.size(); ++i) {
        if (list.keys[i] == key)
            return list.names[i];
    }
    return CString();
}
}  // namespace

bool IsVowel(uint8_t byte)
{
    switch (byte) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'y':
    case 224:
    case 225:
    case 227:
    case 228:
    case 229:
    case 230:
    case 232:
    case 233:
    case 236:
    case 237:
    case 242:
    case 243:
    case 246:
    case 248:
    case 249:
    case 250:
    case 252:
        return true;
    default:
        return false;
    }
}

void FindHoldingModifiers(const CString& key, const CKeyedModifier* modifiers[CULTURE_HOLDING_MODIFIER_COUNT])
{
    static const char* const Endings[CULTURE_HOLDING_MODIFIER_COUNT] = {
        "_castle", "_city", "_temple", "_trade_post", "_family_palace", "_tribal", "_nomad", "_fort", "_hospital"};
    const CStaticModifierDatabase& database = CStaticModifierDatabase::Instance();
    for (int32_t i = 0; i < CULTURE_HOLDING_MODIFIER_COUNT; ++i)
        modifiers[i] = database.Find(key + Endings[i]);
}

CCulture::CCulture(const CString& key, CCultureGroup* group)
    : m_KeyToken(TokenOf(key)), m_Key(key), m_OpinionToken(TokenOf(key + "_opinion")),
      m_Group(group != nullptr ? group : &GetNullCultureGroup()), m_GraphicalCultures(DefaultGraphicalCultures()),
      m_CharacterModifier(key)
{
    // The null culture refers to itself; it is made before any other.
    const bool isNull = key == "noculture" && group == &GetNullCultureGroup();
    m_SecondaryEventPicturesCulture = isNull ? this : &GetNullCulture();
    m_Parent = m_SecondaryEventPicturesCulture;
    m_Flags[CULTURE_USED_FOR_RANDOM] = true;
    m_Flags[CULTURE_ALLOW_IN_YENDRIM] = true;
    SetName(key);
    FindHoldingModifiers(key, m_HoldingModifiers);
}

CCulture::~CCulture() = default;

void CCulture::SetName(const CString& name)
{
    m_Name = name == m_Key ? CString() : name;
    m_DisplayName = HasLocalization(name) ? Localize(name) : name;
}

void CCulture::SetColor(float red, float green, float blue, float alpha)
{
    m_Color[0] = red;
    m_Color[1] = green;
    m_Color[2] = blue;
    m_Color[3] = alpha;
    m_White = red > 0.999f && green > 0.999f && blue > 0.999f && alpha > 0.999f;
}

void CCulture::AddNameEntry(const CString& entry, bool female)
{
    SCultureNameList& list = female ? m_FemaleNames : m_MaleNames;
    const std::vector<CString> parts = entry.Split(':');
    const std::vector<CString> names = parts.empty() ? std::vector<CString>{CString()} : parts.front().Split('_');
    list.names.push_back(names.empty() ? CString() : names[0]);
    if (names.size() >= 2) {
        list.keys.push_back(names[1]);
        CCultureDatabase::Instance().AddNameKey(names[0], names[1], female);
    } else {
        list.keys.emplace_back();
    }
    int32_t weight = 100;
    if (parts.size() >= 2) {
        weight = ScanDecimal(parts[1].c_str());
        if (weight < 0)
            weight = 0;
    }
    list.weights.push_back(weight);
    // Weights are at most 2^31 - 1 each; the sum saturates rather than wraps.
    const int64_t sum = int64_t(list.weightSum) + weight;
    list.weightSum = sum > INT32_MAX ? INT32_MAX : int32_t(sum);
}

CString CCulture::GetMaleNameFromKey(const CString& key) const
{
    return NameFromKey(m_MaleNames, key);
}

CString CCulture::GetFemaleNameFromKey(const CString& key) const
{
    return NameFromKey(m_FemaleNames, key);
}

CString CCulture::GetRandomName(int32_t value) const
{
    const int64_t total = int64_t(m_FemaleNames.weightSum) + m_MaleNames.weightSum;
    int64_t v = total <= 0 ? 0 : int64_t(value) % total;
    for (const SCultureNameList* list : {&m_FemaleNames, &m_MaleNames}) {
        for (size_t i = 0; i < list->names.size(); ++i) {
            v -= list->weights[i];
            if (v < 0)
                return list->names[i];
        }
    }
    return CString();
}

bool CCulture::ShouldBeSaved() const
{
    return IsValid() && (!m_Name.empty() || m_NameRandomized || !m_ScopeFlags.GetIds().empty());
}

void CCulture::WriteMembers(CScriptWriter& writer) const
{
    if (!m_Name.empty()) {
        writer.WriteKey(KW_name);
        writer.WriteQuoted(m_Name);
    }
    if (m_NameRandomized)
        writer.WriteBool(KW_is_name_randomized, true);
    if (!m_ScopeFlags.GetIds().empty())
        writer.WriteObject("flags", m_ScopeFlags);
}

int32_t CCulture::ReadMember(CParser& parser, int32_t key)
{
    if (ReadGraphicalCultureKey(parser, key, m_Key, false, m_GraphicalCultures, m_UnitGraphicalCultures))
        return 1;
    for (const SFlagKey& flag : FlagKeys) {
        if (flag.keyword == key)
            return parser.ReadBool(m_Flags[flag.flag]);
    }
    for (int32_t i = 0; i < 6; ++i) {
        if (ChanceKeys[i] == key)
            return parser.ReadInt(m_NamingChances[i]);
    }
    switch (key) {
    case KW_name: {
        CString name;
        parser.ReadString(name);
        SetName(name);
        return 1;
    }
    case KW_color: {
        CColor color;
        if (color.Read(parser) == 0)
            return 0;
        SetColor(color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha());
        return 1;
    }
    case KW_parent: {
        CString word;
        parser.ReadString(word);
        const CCulture* parent = CCultureDatabase::Instance().GetCulture(word);
        m_Parent = parent != nullptr ? parent : &GetNullCulture();
        return 1;
    }
    case KW_modifier: {
        CString word;
        parser.ReadString(word);
        m_StaticModifier = CStaticModifierDatabase::Instance().Find(word);
        return 1;
    }
    case KW_character_modifier: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        const int32_t result = m_CharacterModifier.Read(parser);
        m_CharacterModifier.SetName(m_Key);
        return result;
    }
    case KW_male_names:
    case KW_female_names: {
        std::vector<CString> entries;
        parser.ReadStringList(entries);
        for (const CString& entry : entries)
            AddNameEntry(entry, key == KW_female_names);
        return 1;
    }
    case KW_male_patronym:
        return parser.ReadString(m_MalePatronym);
    case KW_female_patronym:
        return parser.ReadString(m_FemalePatronym);
    case KW_from_dynasty_prefix:
        return parser.ReadString(m_FromDynastyPrefix);
    case KW_from_dynasty_suffix:
        return parser.ReadString(m_FromDynastySuffix);
    case KW_bastard_dynasty_prefix:
        return parser.ReadString(m_BastardDynastyPrefix);
    case KW_tribal_name:
        return parser.ReadString(m_TribalName);
    case KW_secondary_event_pictures:
        return parser.ReadString(m_SecondaryEventPictures);
    case KW_grammar_transform: {
        CString word;
        parser.ReadString(word);
        for (char& c : word)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        static const char* const Words[4] = {"spanish", "french", "greek", "russian"};
        for (int32_t i = 0; i < 4; ++i) {
            if (word == Words[i])
                m_GrammarTransform = i;
        }
        return 1;
    }
    case KW_is_name_randomized:
        return parser.ReadBool(m_NameRandomized);
    case KW_alternate_start:
        // The random-world condition is kept by the scripted conditions once they exist; until then it holds.
        parser.SkipValue();
        return 1;
    case KW_flags:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        return m_ScopeFlags.Read(parser);
    default:
        return parser.ReportUnexpected();
    }
}

int32_t CCulture::AfterRead()
{
    const CCulture* culture =
        m_SecondaryEventPictures.empty() ? nullptr : CCultureDatabase::Instance().GetCulture(m_SecondaryEventPictures);
    m_SecondaryEventPicturesCulture = culture != nullptr ? culture : &GetNullCulture();
    return 1;
}

CCulture& AccessNullCulture()
{
    static CNullCulture null;
    return null;
}

const CCulture& GetNullCulture()
{
    return AccessNullCulture();
}
