// CExecutionMethod: its defaults and its keys.
#include "source/character_death/executionmethod.h"

#include <stdexcept>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"

namespace {

struct SExecutionMethodKeys
{
    int32_t death = FindTokenId("death");
    int32_t trigger = FindTokenId("trigger");
    int32_t weightMultiplier = FindTokenId("weight_multiplier");
    int32_t extraEffect = FindTokenId("extra_effect");

    static const SExecutionMethodKeys& Get()
    {
        static const SExecutionMethodKeys keys;
        return keys;
    }
};

}  // namespace

CExecutionMethod::CExecutionMethod()
    : m_Trigger([](const CScope&) { return true; }), m_Weight([](const CScope&) { return CFixedPoint::FromRaw(1000); }),
      m_ExtraEffect([](CScope&) {}), m_DeathReason(FindTokenId("death_execution"))
{
}

int32_t CExecutionMethod::ReadMember(CParser& parser, int32_t key)
{
    const SExecutionMethodKeys& keys = SExecutionMethodKeys::Get();
    if (key == keys.death) {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            return parser.SkipValue();
        }
        // Throws "Out of token space!", which the object's reader reports.
        m_DeathReason = int32_t(GetOrAddTokenId(parser.GetTokrhs().GetString()));
        return 0;
    }
    if (key == keys.trigger || key == keys.weightMultiplier || key == keys.extraEffect) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            return 0;
        }
        parser.SkipBlock();
        return 0;
    }
    return parser.ReportUnexpected();
}
