// CModifiedValue, CMeanTimeToHappen and CModifiedFloatValue: reading, evaluation and texts.
#include "source/script/modifiedvalue.h"

#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "source/localizationhelpers.h"
#include "source/script/scriptedscorevaluedatabase.h"
#include "source/script/valuemodifier.h"

namespace {

// Whole numbers are scaled and multiplied in 32 bits: content that overflows wraps instead of being
// undefined.
int32_t ModifiedValueWrap(int64_t value)
{
    return int32_t(uint32_t(uint64_t(value)));
}

}  // namespace

CModifiedValue::CModifiedValue() = default;
CModifiedValue::~CModifiedValue() = default;

void CModifiedValue::WriteMembers(CScriptWriter&) const
{
}

bool CModifiedValue::ReadModifier(CParser& parser, int32_t key, bool recordKey)
{
    std::unique_ptr<CValueModifier> modifier = CValueModifier::Create(key);
    if (modifier == nullptr)
        return false;
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return true;
    }
    modifier->Read(parser);
    if (recordKey)
        modifier->SetKeyword(key);
    modifier->AddTo(m_Modifiers);
    m_OwnModifiers.push_back(std::move(modifier));
    return true;
}

int32_t CModifiedValue::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_trigger) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            return 0;
        }
        // Several trigger blocks add up in the one guard.
        m_Guard.Read(parser);
        return 0;
    }
    if (ReadModifier(parser, key, true))
        return 0;
    const CScriptedScoreValue* scoreValue =
        CScriptedScoreValueDatabase::Instance().FindScoreValue(parser.GetTokenText());
    if (scoreValue == nullptr)
        return parser.ReportUnexpected();
    for (const CValueModifier* modifier : scoreValue->GetModifiers())
        modifier->AddTo(m_Modifiers);
    if (const CCompoundTrigger* trigger = scoreValue->GetTrigger()) {
        for (const CTrigger* condition : trigger->GetChildren())
            m_Guard.AddBorrowedChild(*condition);
    }
    parser.SkipValue();
    return 0;
}

int32_t CModifiedValue::ApplyFixedModifiers(const CScope& scope, int32_t value) const
{
    bool goOn = true;
    for (const CValueModifier* modifier : m_Modifiers) {
        if (!goOn)
            break;
        if (modifier->Evaluate(scope))
            modifier->ApplyFixed(value, goOn, scope);
    }
    return value;
}

CFixedPoint CModifiedValue::ComputeFactor(const CScope& scope) const
{
    if (m_Guard.GetChildCount() > 0 && !m_Guard.Evaluate(scope))
        return CFixedPoint();
    return CFixedPoint::FromRaw(ApplyFixedModifiers(scope, ModifiedValueWrap(int64_t(m_IntBase) * 1000)));
}

float CModifiedValue::Compute(const CScope& scope) const
{
    if (m_Guard.GetChildCount() > 0 && !m_Guard.Evaluate(scope))
        return 0.0f;
    float value = m_FloatBase;
    bool goOn = true;
    for (const CValueModifier* modifier : m_Modifiers) {
        if (!goOn)
            break;
        if (modifier->Evaluate(scope))
            modifier->ApplyFloat(value, goOn, scope);
    }
    return value;
}

CString CModifiedValue::GetModifiersTooltip(const CScope& scope, int32_t decimals) const
{
    CString text;
    for (const CValueModifier* modifier : m_Modifiers) {
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text += modifier->GetModifierTooltip(scope, decimals);
    }
    return text;
}

CString CModifiedValue::GetTooltip(const CScope& scope, int32_t decimals) const
{
    return GetModifiersTooltip(scope, decimals);
}

CString CModifiedValue::GetDebugText(const CScope& scope) const
{
    CString text;
    int32_t index = 0;
    for (const CValueModifier* modifier : m_Modifiers) {
        text += modifier->Evaluate(scope) ? " \xA7G" : " \xA7R";
        text += ToString(index++);
        text += ":\xA7! ";
        text += modifier->GetDebugText(scope);
        text += '\n';
    }
    return text;
}

int32_t CMeanTimeToHappen::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_value:
    case KW_factor:
    case KW_days:
    case KW_chance:
        m_IntBase = ScanDecimal(parser.GetTokrhs().GetText());
        return 0;
    case KW_months:
        m_IntBase = ModifiedValueWrap(int64_t(ScanDecimal(parser.GetTokrhs().GetText())) * 30);
        return 0;
    case KW_years:
        m_IntBase = ModifiedValueWrap(int64_t(ScanDecimal(parser.GetTokrhs().GetText())) * 365);
        return 0;
    case KW_modifier:
    case KW_mult_modifier:
        ReadModifier(parser, key, false);
        return 0;
    default:
        return CModifiedValue::ReadMember(parser, key);
    }
}

int32_t CMeanTimeToHappen::GetChancePerPeriod(const CScope& scope, int32_t days) const
{
    if (GetGuard().GetChildCount() > 0 && !GetGuard().Evaluate(scope))
        return 0;
    const int32_t mean = ApplyFixedModifiers(scope, ModifiedValueWrap(int64_t(m_IntBase) * 1000));
    if (mean < 0 && m_IntBase > 0)
        return 1;
    if (mean <= 1000)
        return 1000000;
    const int32_t wholeDays = mean / 1000;
    // Callers pass at most 2147 days, so the product fits in 32 bits.
    const int32_t chance = ModifiedValueWrap(int64_t(days) * 1000000) / wholeDays;
    if (chance > 1000000)
        return 1000000;
    return chance <= 0 ? 1 : chance;
}

CString CMeanTimeToHappen::GetTooltip(const CScope& scope, int32_t decimals) const
{
    if (GetGuard().GetChildCount() > 0 && !GetGuard().Evaluate(scope))
        return GetGuard().GetConditionsTooltip(scope, 0, 0);
    const CString list = GetModifiersTooltip(scope, decimals);
    if (list.empty() && m_IntBase == 0)
        return CString();
    CString text;
    if (m_IntBase != 0)
        text = LocalizeWithVar("MTTH_BASE", "VAL", ToString(m_IntBase)) + "\n";
    text += list;
    return text.GetTrimmed();
}

int32_t CModifiedFloatValue::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_value:
    case KW_factor:
        parser.ReadFloat(m_FloatBase);
        return 0;
    case KW_modifier:
    case KW_mult_modifier:
        ReadModifier(parser, key, false);
        return 0;
    default:
        return CModifiedValue::ReadMember(parser, key);
    }
}

CString CModifiedFloatValue::GetTooltip(const CScope& scope, int32_t decimals) const
{
    return GetModifiersTooltip(scope, decimals);
}

bool IsModifiedValueKey(int32_t key, const CString& text)
{
    if (key == KW_modifier || key == KW_mult_modifier || key == KW_additive_modifier ||
        key == KW_additive_opinion_modifier)
        return true;
    return CScriptedScoreValueDatabase::Instance().FindScoreValue(text) != nullptr;
}
