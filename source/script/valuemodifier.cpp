// CValueModifier and its kinds: reading their keys, applying them to a running value, their tooltip
// lines and their lines of the console's listing.
#include "source/script/valuemodifier.h"

#include <algorithm>
#include <cstdio>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/valueformat.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/opinionrecord.h"
#include "source/localizationhelpers.h"
#include "source/script/scope.h"

namespace {

// A 64-bit product or sum stored back into 32 bits, as the running value is.
int32_t ValueModifierTo32(int64_t value)
{
    return int32_t(uint32_t(uint64_t(value)));
}

CString ValueModifierFormat(const char* format, double a)
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), format, a);
    return CString(buffer);
}

// The subject's strength as a percentage of the other's: 100 at most, 100 when the other has none.
int32_t ValueModifierRatio(int32_t subject, int32_t other)
{
    if (subject <= other && other != 0)
        return int32_t(int64_t(subject) * 100 / other);
    return 100;
}

int32_t ValueModifierLevy(const CCharacter& character)
{
    return character.IsValid() && character.GetRulerData() != nullptr ? character.GetCachedTroops() : 0;
}

int32_t ValueModifierRealmSize(const CCharacter& character)
{
    return character.IsValid() && character.GetRulerData() != nullptr ? character.GetCachedBaronyCount() : 0;
}

// The opinion modifiers the subject holds toward the other.
int32_t ValueModifierOpinion(const CCharacter& subject, const CCharacter& other)
{
    if (!subject.IsValid() || !other.IsValid())
        return 0;
    return subject.GetOpinionRecord(other).GetOpinionSum();
}

}  // namespace

std::unique_ptr<CValueModifier> CValueModifier::Create(int32_t key)
{
    switch (key) {
    case KW_modifier:
    case KW_mult_modifier:
        return std::make_unique<CMultModifier>();
    case KW_additive_modifier:
        return std::make_unique<CAdditiveModifier>();
    case KW_additive_opinion_modifier:
        return std::make_unique<CAdditiveOpinionModifier>();
    case KW_additive_power_diff_modifier:
        return std::make_unique<CAdditivePowerDiffModifier>();
    case KW_additive_compared_realm_size_modifier:
        return std::make_unique<CAdditiveComparedRealmSizeModifier>();
    case KW_additive_realm_size_modifier:
        return std::make_unique<CAdditiveRealmSizeModifier>();
    case KW_additive_exported_value_modifier:
        return std::make_unique<CAdditiveExportedValueModifier>();
    default:
        return nullptr;
    }
}

int32_t CValueModifier::ReadMember(CParser& parser, int32_t key)
{
    if (!ReadOwnKey(parser, key))
        ReadChild(parser, key);
    return 0;
}

void CValueModifier::AddTo(std::vector<const CValueModifier*>& list) const
{
    if (GoesFirst())
        list.insert(list.begin(), this);
    else
        list.push_back(this);
}

CString CValueModifier::GetGainTooltip(const CScope& scope, const CString& head) const
{
    CString text = head;
    const CString conditions = GetConditionsTooltip(scope, 0, 0);
    if (GetChildCount() <= 1) {
        text += " : ";
        const size_t first = conditions.find_first_not_of(' ');
        text += first == CString::npos ? CString() : CString(conditions.substr(first));
    } else {
        text += " : ";
        text += Localize("MTTH_MULTIPLE_CONDITIONS_TRUE");
        if (!text.EndsWith("\n"))
            text += '\n';
        text += conditions;
    }
    return text;
}

bool CMultModifier::ReadOwnKey(CParser& parser, int32_t key)
{
    if (key != KW_factor)
        return false;
    parser.ReadFixedPoint(m_Factor);
    return true;
}

void CMultModifier::ApplyFloat(float& value, bool& goOn, const CScope&) const
{
    value = (float(m_Factor.GetRaw()) / 1000.0f) * value;
    if (value <= 0.0f)
        goOn = false;
}

void CMultModifier::ApplyFixed(int32_t& value, bool& goOn, const CScope&) const
{
    value = ValueModifierTo32(int64_t(value) * m_Factor.GetRaw() / 1000);
    if (value <= 0)
        goOn = false;
}

CString CMultModifier::GetDebugText(const CScope&) const
{
    return ValueModifierFormat("Multiplicative: %f.1", double(m_Factor.GetRaw()) / 1000.0);
}

CString CMultModifier::GetModifierTooltip(const CScope& scope, int32_t decimals) const
{
    if (!Evaluate(scope))
        return CString();
    const CFixedPoint gain = CFixedPoint::FromRaw(m_Factor.GetRaw() - CFixedPoint::Scale);
    return GetGainTooltip(scope, LocalizeWithVar("MTTH_GAIN", "VAL", FormatSignedPercent(gain, decimals, true)));
}

bool CAdditiveModifier::ReadOwnKey(CParser& parser, int32_t key)
{
    if (key == KW_value) {
        parser.ReadFixedPoint(m_Value);
        return true;
    }
    if (key == KW_localisation_key) {
        parser.ReadString(m_LocalisationKey);
        return true;
    }
    return false;
}

void CAdditiveModifier::ApplyFloat(float& value, bool&, const CScope&) const
{
    value += float(m_Value.GetRaw()) / 1000.0f;
}

void CAdditiveModifier::ApplyFixed(int32_t& value, bool&, const CScope&) const
{
    value = ValueModifierTo32(int64_t(value) + m_Value.GetRaw());
}

CString CAdditiveModifier::GetDebugText(const CScope&) const
{
    return ValueModifierFormat("Additive: %f", double(m_Value.GetRaw()) / 1000.0);
}

CString CAdditiveModifier::GetModifierTooltip(const CScope& scope, int32_t decimals) const
{
    if (!Evaluate(scope))
        return CString();
    if (!m_LocalisationKey.empty())
        return LocalizeWith2Vars("MTTH_GAIN_WITH_LOC", "VAL", FormatSignedFixedPoint(m_Value, decimals), "NAME",
                                 Localize(m_LocalisationKey));
    return GetGainTooltip(scope, LocalizeWithVar("MTTH_GAIN", "VAL", FormatSignedFixedPoint(m_Value, decimals)));
}

bool CValueScopeCharacter::Parse(const CString& text)
{
    static constexpr struct
    {
        const char* name;
        ETarget target;
    } Names[] = {{"THIS", TARGET_THIS},
                 {"ROOT", TARGET_ROOT},
                 {"FROM", TARGET_FROM},
                 {"FROMFROM", TARGET_FROMFROM},
                 {"PREV", TARGET_PREV}};
    for (const auto& entry : Names) {
        if (text == entry.name) {
            m_Target = entry.target;
            return true;
        }
    }
    return false;
}

CCharacter& CValueScopeCharacter::Resolve(const CScope& scope) const
{
    const CScope* target = nullptr;
    switch (m_Target) {
    case TARGET_THIS:
        target = &scope;
        break;
    case TARGET_ROOT:
        target = &scope.GetRoot();
        break;
    case TARGET_FROM:
        target = scope.GetFrom();
        break;
    case TARGET_FROMFROM:
        target = scope.GetFrom() != nullptr ? scope.GetFrom()->GetFrom() : nullptr;
        break;
    case TARGET_PREV:
        target = scope.GetPrev();
        break;
    case TARGET_NONE:
        break;
    }
    return target != nullptr ? target->GetCharacter() : GetNullCharacter();
}

bool CCharacterAdditiveModifier::ReadOwnKey(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_factor:
        parser.ReadFixedPoint(m_Factor);
        return true;
    case KW_localisation_key:
        parser.ReadString(m_LocalisationKey);
        return true;
    case KW_who:
    case KW_this: {
        CString text;
        parser.ReadString(text);
        if (!(key == KW_who ? m_Who : m_This).Parse(text))
            parser.ReportMalformed();
        return true;
    }
    default:
        return false;
    }
}

CCharacter& CCharacterAdditiveModifier::GetSubject(const CScope& scope) const
{
    return m_This.IsSet() ? m_This.Resolve(scope) : scope.GetCharacter();
}

CCharacter& CCharacterAdditiveModifier::GetOther(const CScope& scope) const
{
    return m_Who.Resolve(scope);
}

void CCharacterAdditiveModifier::ApplyFloat(float& value, bool&, const CScope& scope) const
{
    value += float(GetGain(scope)) / 1000.0f;
}

void CCharacterAdditiveModifier::ApplyFixed(int32_t& value, bool&, const CScope& scope) const
{
    value = ValueModifierTo32(int64_t(value) + GetGain(scope));
}

CString CCharacterAdditiveModifier::GetModifierTooltip(const CScope& scope, int32_t decimals) const
{
    if (!Evaluate(scope))
        return CString();
    const CFixedPoint gain = CFixedPoint::FromRaw(GetGain(scope));
    if (!m_LocalisationKey.empty())
        return LocalizeWith2Vars("MTTH_GAIN_WITH_LOC", "VAL", FormatSignedFixedPoint(gain, decimals), "NAME",
                                 Localize(m_LocalisationKey));
    if (gain.GetRaw() == 0)
        return CString();
    return LocalizeWithVar("MTTH_GAIN", "VAL", FormatSignedFixedPoint(gain, decimals)) + " : " +
           GetExplanation(scope, decimals);
}

int32_t CAdditiveOpinionModifier::GetGain(const CScope& scope) const
{
    return ValueModifierTo32(int64_t(m_Factor.GetRaw()) * ValueModifierOpinion(GetSubject(scope), GetOther(scope)));
}

CString CAdditiveOpinionModifier::GetDebugText(const CScope& scope) const
{
    const CCharacter& subject = GetSubject(scope);
    const CCharacter& other = GetOther(scope);
    const int32_t opinion = ValueModifierOpinion(subject, other);
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "AddOpinion %i -> %i : %i (%f.1)", int32_t(subject.GetId()),
                  int32_t(other.GetId()), opinion, double(opinion) * m_Factor.GetRaw() / 1000.0);
    return CString(buffer);
}

CString CAdditiveOpinionModifier::GetExplanation(const CScope& scope, int32_t decimals) const
{
    return LocalizeWith2Vars("MOD_OPINION_OF", "WHO", GetOther(scope).GetFirstName(), "FACTOR",
                             ToString(m_Factor, decimals));
}

int32_t CAdditivePowerDiffModifier::GetGain(const CScope& scope) const
{
    const int32_t ratio = ValueModifierRatio(ValueModifierLevy(GetSubject(scope)), ValueModifierLevy(GetOther(scope)));
    return ValueModifierTo32(int64_t(m_Factor.GetRaw()) * ratio);
}

CString CAdditivePowerDiffModifier::GetDebugText(const CScope& scope) const
{
    const CCharacter& subject = GetSubject(scope);
    const CCharacter& other = GetOther(scope);
    const int32_t ratio = ValueModifierRatio(ValueModifierLevy(subject), ValueModifierLevy(other));
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "AddPowerDiff %i -> %i : %i (%f.1)", int32_t(subject.GetId()),
                  int32_t(other.GetId()), ratio, double(ratio) * m_Factor.GetRaw() / 1000.0);
    return CString(buffer);
}

CString CAdditivePowerDiffModifier::GetExplanation(const CScope& scope, int32_t decimals) const
{
    return LocalizeWith2Vars(
        "MOD_POWER_DIFF", "WHO", GetOther(scope).GetFirstName(), "FACTOR",
        ToString(CFixedPoint::FromRaw(ValueModifierTo32(int64_t(m_Factor.GetRaw()) * 100)), decimals));
}

int32_t CAdditiveComparedRealmSizeModifier::GetGain(const CScope& scope) const
{
    const int32_t ratio =
        ValueModifierRatio(ValueModifierRealmSize(GetSubject(scope)), ValueModifierRealmSize(GetOther(scope)));
    return ValueModifierTo32(int64_t(m_Factor.GetRaw()) * ratio);
}

CString CAdditiveComparedRealmSizeModifier::GetDebugText(const CScope& scope) const
{
    const CCharacter& subject = GetSubject(scope);
    const CCharacter& other = GetOther(scope);
    const int32_t ratio = ValueModifierRatio(ValueModifierRealmSize(subject), ValueModifierRealmSize(other));
    char buffer[160];
    std::snprintf(buffer, sizeof(buffer), "AddCmpRealmSize %i -> %i : %i (%f.1)", int32_t(subject.GetId()),
                  int32_t(other.GetId()), ratio, double(ratio) * m_Factor.GetRaw() / 1000.0);
    return CString(buffer);
}

CString CAdditiveComparedRealmSizeModifier::GetExplanation(const CScope& scope, int32_t decimals) const
{
    return LocalizeWith2Vars(
        "MOD_REALM_SIZE_DIFF", "WHO", GetOther(scope).GetFirstName(), "FACTOR",
        ToString(CFixedPoint::FromRaw(ValueModifierTo32(int64_t(m_Factor.GetRaw()) * 100)), decimals));
}

bool CAdditiveRealmSizeModifier::ReadOwnKey(CParser& parser, int32_t key)
{
    if (key != KW_balance)
        return CCharacterAdditiveModifier::ReadOwnKey(parser, key);
    int32_t balance = m_Balance;
    if (parser.ReadInt(balance)) {
        // The size is divided by the balance: a balance of 0 is refused and the previous one kept.
        if (balance == 0)
            parser.ReportMalformed();
        else
            m_Balance = balance;
    }
    return true;
}

int32_t CAdditiveRealmSizeModifier::GetGain(const CScope& scope) const
{
    const int64_t size = ValueModifierRealmSize(GetSubject(scope));
    const int64_t c = size * 1000000 / (int64_t(m_Balance) * 1000);
    const int64_t s = c * c / 1000;
    return ValueModifierTo32(int64_t(m_Factor.GetRaw()) * s / 1000);
}

CString CAdditiveRealmSizeModifier::GetDebugText(const CScope& scope) const
{
    char buffer[128];
    std::snprintf(buffer, sizeof(buffer), "RealmSize: %i (%f.1)", ValueModifierRealmSize(GetSubject(scope)),
                  double(GetGain(scope)) / 1000.0);
    return CString(buffer);
}

CString CAdditiveRealmSizeModifier::GetExplanation(const CScope&, int32_t decimals) const
{
    return LocalizeWith2Vars("MOD_REALM_SIZE", "FACTOR", ToString(m_Factor, decimals), "DIVISOR", ToString(m_Balance));
}

bool CAdditiveExportedValueModifier::ReadOwnKey(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_factor:
        parser.ReadFixedPoint(m_Factor);
        return true;
    case KW_min:
        parser.ReadFixedPoint(m_Min);
        return true;
    case KW_max:
        parser.ReadFixedPoint(m_Max);
        return true;
    case KW_localisation_key:
        parser.ReadString(m_LocalisationKey);
        return true;
    default:
        return m_Exported.ReadKey(parser, key);
    }
}

int32_t CAdditiveExportedValueModifier::GetAmount(const CScope& scope) const
{
    // A value that is not produced adds nothing.
    int32_t value = 0;
    const int64_t exported = m_Exported.Evaluate(scope, value) ? value : 0;
    const int32_t amount = ValueModifierTo32(exported * m_Factor.GetRaw() / 1000);
    return std::clamp(amount, m_Min.GetRaw(), std::max(m_Min.GetRaw(), m_Max.GetRaw()));
}

void CAdditiveExportedValueModifier::ApplyFloat(float& value, bool&, const CScope& scope) const
{
    value += float(GetAmount(scope)) / 1000.0f;
}

void CAdditiveExportedValueModifier::ApplyFixed(int32_t& value, bool&, const CScope& scope) const
{
    value = ValueModifierTo32(int64_t(value) + GetAmount(scope));
}

CString CAdditiveExportedValueModifier::GetDebugText(const CScope& scope) const
{
    return ValueModifierFormat("Additive export: %f", double(GetAmount(scope)) / 1000.0);
}

CString CAdditiveExportedValueModifier::GetModifierTooltip(const CScope& scope, int32_t decimals) const
{
    if (!Evaluate(scope))
        return CString();
    const int32_t amount = GetAmount(scope);
    if (amount == 0)
        return CString();
    return LocalizeWith2Vars("MTTH_GAIN_WITH_LOC", "VAL",
                             FormatSignedFixedPoint(CFixedPoint::FromRaw(amount), decimals), "NAME",
                             Localize(m_LocalisationKey));
}
