// CPlayedCharacterRecord: its keys.
#include "source/gamestate/playedcharacterrecord.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

enum EPlayedCharacterKeyword : int32_t
{
    KEY_identity = 244,
    KEY_score = 266,
    KEY_date = 10139,
};

}  // namespace

void CPlayedCharacterRecord::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KEY_identity, m_Identity);
    writer.WriteFixedPoint(KEY_score, m_Score);
    writer.WriteKey(KEY_date);
    writer.WriteString(m_Date.ToString());
}

int32_t CPlayedCharacterRecord::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KEY_identity:
        parser.ReadInt(m_Identity);
        break;
    case KEY_score:
        parser.ReadFixedPoint(m_Score);
        break;
    case KEY_date:
        // A text that is no date leaves the date.
        m_Date.Parse(parser.GetTokrhs().GetText());
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
