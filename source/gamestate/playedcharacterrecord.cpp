// CPlayedCharacterRecord: its keys.
#include "source/gamestate/playedcharacterrecord.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

void CPlayedCharacterRecord::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_identity, m_Identity);
    writer.WriteFixedPoint(KW_score, m_Score);
    writer.WriteKey(KW_date);
    writer.WriteString(m_Date.ToString());
}

int32_t CPlayedCharacterRecord::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_identity:
        parser.ReadInt(m_Identity);
        break;
    case KW_score:
        parser.ReadFixedPoint(m_Score);
        break;
    case KW_date:
        // A text that is no date leaves the date.
        m_Date.Parse(parser.GetTokrhs().GetText());
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
