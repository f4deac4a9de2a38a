// CMapPoint: its two coordinates as script members.
#include "korvathlib/mappoint.h"

#include <cstdio>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

void WriteCoordinate(CScriptWriter& writer, int32_t key, float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", double(value));
    writer.WriteKey(key);
    writer.WriteValueToken(CToken(TOKEN_STRING, CString(text)));
    writer.WriteToken(TOKEN_NEWLINE);
}

}  // namespace

void CMapPoint::WriteMembers(CScriptWriter& writer) const
{
    WriteCoordinate(writer, KW_x, m_X);
    WriteCoordinate(writer, KW_y, m_Y);
}

int32_t CMapPoint::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_x)
        parser.ReadFloat(m_X);
    else if (key == KW_y)
        parser.ReadFloat(m_Y);
    else
        return parser.ReportUnexpected();
    return parser.SkipValue();
}
