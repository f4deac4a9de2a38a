// CSetHistoricalDateCommand: its member and the replay to the date.
#include "source/gamestatecommands/sethistoricaldatecommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/orvelidler/orvelidler.h"

void CSetHistoricalDateCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KW_date);
    writer.WriteString(m_Date.ToString());
}

int32_t CSetHistoricalDateCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key != KW_date)
        return CGameCommand::ReadMember(parser, key);
    CString text;
    if (ReadTextMember(parser, text)) {
        // Parsed over midnight of 1.1.1: only whole days travel.
        CDate date = Date_1_1_1;
        date.Parse(text);
        m_Date = date;
    }
    return parser.SkipValue();
}

void CSetHistoricalDateCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    CHistory::AccessInstance().ExecuteHistory(state->GetCurrentDate(), m_Date);
    state->SetDate(m_Date);
    state->RecountRulerTraits();
    if (COrvelIdler* view = state->GetInterface()) {
        view->OnDailyRefresh();
        view->RefreshMapMode(view->GetMapMode());
        view->RefreshInterface();
    }
}

CGameCommand* CSetHistoricalDateCommand::Clone(const CString& senderName) const
{
    auto* clone = new CSetHistoricalDateCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
