// CDefinedText: reading a set and picking its text.
#include "source/customizablelocalisation/definedtext.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "source/script/scope.h"

namespace {

// The weight block's factor; its conditional parts wait for the script framework.
class CDefinedTextWeight : public CPersistent
{
public:
    explicit CDefinedTextWeight(CFixedPoint& factor) : m_Factor(factor) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_factor) {
            parser.SkipValue();
            return 1;
        }
        return parser.ReadFixedPoint(m_Factor) ? 1 : 0;
    }

private:
    CFixedPoint& m_Factor;
};

bool DefinedTextBlockFollows(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return true;
    parser.ReportMalformed();
    return false;
}

}  // namespace

int32_t CDefinedTextEntry::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_localisation_key:
        return parser.ReadString(m_LocalisationKey) ? 1 : 0;
    case KW_trigger:
        if (!DefinedTextBlockFollows(parser))
            return 0;
        m_HasTrigger = true;
        return parser.SkipBlock() ? 1 : 0;
    case KW_weight_multiplier: {
        if (!DefinedTextBlockFollows(parser))
            return 0;
        CDefinedTextWeight weight(m_WeightFactor);
        return weight.Read(parser);
    }
    default:
        return parser.ReportUnexpected();
    }
}

bool CDefinedTextEntry::IsValidIn(const CScope&) const
{
    return true;
}

CFixedPoint CDefinedTextEntry::GetWeight(const CScope&) const
{
    return m_WeightFactor;
}

int32_t CDefinedText::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        return parser.ReadString(m_Name) ? 1 : 0;
    case KW_text: {
        if (!DefinedTextBlockFollows(parser))
            return 0;
        m_Entries.push_back(std::make_unique<CDefinedTextEntry>());
        return m_Entries.back()->Read(parser);
    }
    case KW_fallback_text:
        if (!DefinedTextBlockFollows(parser))
            return 0;
        m_Fallback = std::make_unique<CDefinedTextEntry>();
        return m_Fallback->Read(parser);
    case KW_use_first_valid:
        return parser.ReadBool(m_UseFirstValid) ? 1 : 0;
    default:
        return parser.ReportUnexpected();
    }
}

CString CDefinedText::PickText(CScope& scope) const
{
    std::vector<std::pair<const CDefinedTextEntry*, int64_t>> valid;
    for (const auto& entry : m_Entries) {
        if (!entry->IsValidIn(scope))
            continue;
        if (m_UseFirstValid)
            return entry->GetLocalisationKey();
        valid.emplace_back(entry.get(), entry->GetWeight(scope).GetRaw());
    }
    const uint32_t draw = scope.DrawFromSeed();
    int64_t total = 0;
    for (const auto& [entry, weight] : valid)
        total += weight > 0 ? weight : 0;
    if (total > 0) {
        const int64_t pick = int64_t(draw) % total;
        int64_t running = 0;
        for (const auto& [entry, weight] : valid) {
            running += weight > 0 ? weight : 0;
            if (running > pick)
                return entry->GetLocalisationKey();
        }
    }
    return m_Fallback != nullptr ? m_Fallback->GetLocalisationKey() : CString();
}
