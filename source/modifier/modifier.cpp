// Modifier values, their sums with the record of their sources, and the keyed modifiers of databases.
#include "source/modifier/modifier.h"

#include <unordered_map>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/modifier/modifierdefinitiondatabase.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/modifierreader.h"

namespace {

// The fixed kind of a key's token id, or -1.
int32_t FixedKindOfToken(int32_t tokenId)
{
    static const std::unordered_map<int32_t, int32_t> kinds = [] {
        std::unordered_map<int32_t, int32_t> table;
        for (int32_t number = 0; number < MODIFIER_KIND_COUNT; ++number)
            table.emplace(GetModifierKind(number).GetKeyId(), number);
        return table;
    }();
    const auto found = kinds.find(tokenId);
    return found != kinds.end() ? found->second : -1;
}

bool IsDefinedModifierKind(const CString& key)
{
    for (const auto& entry : CModifierDefinitionDatabase::Instance().GetEntries()) {
        if (entry->GetName() == key)
            return true;
    }
    return false;
}

}  // namespace

CModifier::CModifier(const CString& key) : m_Name(HasLocalization(key) ? LocalizeKnownKey(key) : key), m_Key(key)
{
}

CModifier::CModifier(const CModifier& other)
    : CPersistent(other), m_Name(other.m_Name), m_Key(other.m_Key), m_RecordsNoSources(other.m_RecordsNoSources),
      m_Major(other.m_Major)
{
    CopyValues(other);
}

CModifier::~CModifier()
{
    ClearSources();
}

CModifier* CModifier::Clone() const
{
    return new CModifier(*this);
}

void CModifier::Release()
{
    delete this;
}

CFixedPoint CModifier::GetValue(int32_t kind) const
{
    return kind >= 0 && kind < MODIFIER_KIND_COUNT ? m_Values[size_t(kind)] : CFixedPoint();
}

void CModifier::SetValue(int32_t kind, CFixedPoint value)
{
    if (kind < 0 || kind >= MODIFIER_KIND_COUNT)
        return;
    m_Values[size_t(kind)] = value;
    m_IsEmpty = false;
}

void CModifier::AddDefinedValue(int32_t keyId, int32_t value)
{
    m_DefinedValues.emplace_back(keyId, value);
    m_IsEmpty = false;
}

void CModifier::Add(const CModifier& other)
{
    m_IsEmpty = false;
    if (!other.m_IsEmpty) {
        for (size_t kind = 0; kind < m_Values.size(); ++kind)
            m_Values[kind] += other.m_Values[kind];
        if (!m_RecordsNoSources)
            m_Sources.push_back(other.Clone());
    }
    for (const DefinedValue& pair : other.m_DefinedValues) {
        auto it = m_DefinedValues.begin();
        while (it != m_DefinedValues.end() && it->first != pair.first)
            ++it;
        if (it != m_DefinedValues.end())
            it->second = int32_t(uint32_t(it->second) + uint32_t(pair.second));
        else
            m_DefinedValues.push_back(pair);
    }
}

void CModifier::MultiplyBy(int32_t n)
{
    for (CFixedPoint& value : m_Values)
        value = CFixedPoint::FromRaw(int32_t(uint32_t(value.GetRaw()) * uint32_t(n)));
    for (DefinedValue& pair : m_DefinedValues)
        pair.second = int32_t(uint32_t(pair.second) * uint32_t(n));
}

void CModifier::Scale(CFixedPoint factor)
{
    const auto scaled = [factor](int32_t value) { return int32_t(int64_t(value) * factor.GetRaw() / 1000); };
    for (CFixedPoint& value : m_Values)
        value = CFixedPoint::FromRaw(scaled(value.GetRaw()));
    for (DefinedValue& pair : m_DefinedValues)
        pair.second = scaled(pair.second);
}

void CModifier::CopyValues(const CModifier& other)
{
    if (&other == this)
        return;
    m_IsEmpty = other.m_IsEmpty;
    m_Values = other.m_Values;
    m_DefinedValues = other.m_DefinedValues;
    m_Icon = other.m_Icon;
    ClearSources();
    for (const CModifier* source : other.m_Sources)
        m_Sources.push_back(source->Clone());
}

void CModifier::ClearSources()
{
    for (CModifier* source : m_Sources)
        source->Release();
    m_Sources.clear();
}

void CModifier::Reset()
{
    m_Values.fill(CFixedPoint());
    ClearSources();
    m_DefinedValues.clear();
    m_IsEmpty = true;
}

void CModifier::SetNameAndKey(const CString& name, const CString& key)
{
    m_Name = name;
    m_Key = key;
}

CKeyedModifier::CKeyedModifier(const CString& key) : CModifier(CString())
{
    SetName(key);
}

CKeyedModifier::CKeyedModifier(const CKeyedModifier& other) : CModifier(CString())
{
    CopyValues(other);
    SetName(other.GetKey());
}

CModifier* CKeyedModifier::Clone() const
{
    return const_cast<CKeyedModifier*>(this);
}

void CKeyedModifier::Release()
{
}

void CKeyedModifier::SetName(const CString& key)
{
    if (key == GetKey() && !key.empty())
        return;
    SetNameAndKey(LocalizeKnownKey(key), key);
    const CString descKey = "desc_" + key;
    const CString keyDesc = key + "_desc";
    if (HasLocalization(descKey))
        m_Description = LocalizeKnownKey(descKey);
    else if (HasLocalization(keyDesc))
        m_Description = LocalizeKnownKey(keyDesc);
    else
        m_Description.clear();
}

int32_t CKeyedModifier::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_key:
    case KW_is_visible:
    case KW_static_modifier_cap:
    case KW_icon:
    case KW_show_as_title:
    case KW_command_modifier:
    case KW_custom_modifier_text:
        // Read by the parts of the game that show and condition modifiers.
        return parser.SkipValue();
    case KW_major:
        return ReadModifierMajorFlag(parser, *this);
    default:
        break;
    }
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        const int32_t kind = FixedKindOfToken(key);
        if (kind >= 0) {
            CFixedPoint value;
            if (parser.ReadFixedPoint(value))
                SetValue(kind, value);
            return 1;
        }
        if (IsDefinedModifierKind(parser.GetTokenText())) {
            CFixedPoint value;
            parser.ReadFixedPoint(value);
            AddDefinedValue(int32_t(GetOrAddTokenId(parser.GetTokenText())), value.GetRaw());
            return 1;
        }
    }
    return parser.ReportUnexpected("Undefined modifier type!");
}

CString BuildModifierSourcesTooltip(const CModifier& sum, int32_t kind)
{
    CString text;
    for (const CModifier* source : sum.GetSources()) {
        const CFixedPoint value = source->GetValue(kind);
        if (value.GetRaw() == 0)
            continue;
        if (!text.empty())
            text += "\n";
        text += source->GetName() + ": " + ToString(value, 2);
    }
    return text;
}
