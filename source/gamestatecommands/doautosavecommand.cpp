// CDoAutosaveCommand: its member and the view's autosave request.
#include "source/gamestatecommands/doautosavecommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/orvelidler/orvelidler.h"

void CDoAutosaveCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteBool(KW_start, m_Start);
}

int32_t CDoAutosaveCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key != KW_start)
        return CGameCommand::ReadMember(parser, key);
    parser.ReadBool(m_Start);
    return parser.SkipValue();
}

void CDoAutosaveCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr)
        view->SetAutosaveRequest(m_Start);
}

CGameCommand* CDoAutosaveCommand::Clone(const CString& senderName) const
{
    auto* clone = new CDoAutosaveCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
