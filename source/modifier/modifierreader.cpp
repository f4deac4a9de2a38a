// CModifierReader: the values of a modifier block.
#include "source/modifier/modifierreader.h"

#include <stdexcept>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifierkind.h"

int32_t ReadModifierMajorFlag(CParser& parser, CModifier& modifier)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    bool major = false;
    if (parser.ReadBool(major))
        modifier.SetMajor(major);
    return 1;
}

int32_t CModifierReader::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_icon || key == KW_is_visible)
        return parser.SkipValue();
    if (key == KW_major)
        return ReadModifierMajorFlag(parser, m_Modifier);
    CFixedPoint value;
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE || !parser.ReadFixedPoint(value)) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind) {
        if (GetModifierKind(kind).GetKeyId() == key) {
            m_Modifier.SetValue(kind, value);
            return 1;
        }
    }
    try {
        m_Modifier.AddDefinedValue(int32_t(GetOrAddTokenId(parser.GetTokenText())), value.GetRaw());
    } catch (const std::runtime_error&) {
        // The token table is full: the value is dropped.
    }
    return 1;
}
