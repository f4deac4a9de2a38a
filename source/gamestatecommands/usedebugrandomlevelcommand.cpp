// CUseDebugRandomLevelCommand: its member and the level it sets.
#include "source/gamestatecommands/usedebugrandomlevelcommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"

void CUseDebugRandomLevelCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteInt(KW_level, m_Level);
}

int32_t CUseDebugRandomLevelCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key != KW_level)
        return CGameCommand::ReadMember(parser, key);
    int32_t level = 0;
    parser.ReadInt(level);
    m_Level = level;
    return parser.SkipValue();
}

void CUseDebugRandomLevelCommand::Execute()
{
    SetRandomLogLevel(m_Level);
}

CGameCommand* CUseDebugRandomLevelCommand::Clone(const CString& senderName) const
{
    auto* clone = new CUseDebugRandomLevelCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
