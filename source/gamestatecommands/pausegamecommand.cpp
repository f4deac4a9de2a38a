// CPauseGameCommand: its members and the view's pause toggle.
#include "source/gamestatecommands/pausegamecommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/orvelidler/orvelidler.h"

void CPauseGameCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KW_name);
    writer.WriteString(m_Name);
    writer.WriteBool(KW_value, m_Forced);
    writer.WriteBool(KW_option, m_Option);
}

int32_t CPauseGameCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        ReadTextMember(parser, m_Name);
        break;
    case KW_value:
        parser.ReadBool(m_Forced);
        break;
    case KW_option:
        parser.ReadBool(m_Option);
        break;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

void CPauseGameCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
    if (view == nullptr || (m_Option && view->IsForcedPause()))
        return;
    view->TogglePause(m_Forced, m_Name);
}

CGameCommand* CPauseGameCommand::Clone(const CString& senderName) const
{
    auto* clone = new CPauseGameCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
