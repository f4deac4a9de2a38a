// CSavegameStatusUpdateCommand: its members and the progress it records.
#include "source/gamestatecommands/savegamestatusupdatecommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestatecommands/commandmembers.h"

void CSavegameStatusUpdateCommand::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_player, m_MachineId);
    writer.WriteFixedPoint(KW_download_status, m_DownloadStatus);
    writer.WriteBool(KW_loading_status, m_Loading);
    CGameCommand::WriteMembers(writer);
}

int32_t CSavegameStatusUpdateCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_player:
        parser.ReadInt(m_MachineId);
        break;
    case KW_download_status:
        parser.ReadFixedPoint(m_DownloadStatus);
        break;
    case KW_loading_status:
        parser.ReadBool(m_Loading);
        break;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CSavegameStatusUpdateCommand::IsValid()
{
    return IsSentForMachine(*this, m_MachineId, true);
}

void CSavegameStatusUpdateCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !state->HasHumanPlayer(m_MachineId))
        return;
    CHumanPlayer& player = state->FindHumanPlayer(m_MachineId);
    if (player.GetDownloadStatus() < m_DownloadStatus)
        player.SetDownloadStatus(m_DownloadStatus);
    if (!player.IsLoading() && m_Loading)
        player.SetLoading(true);
}

CGameCommand* CSavegameStatusUpdateCommand::Clone(const CString& senderName) const
{
    auto* clone = new CSavegameStatusUpdateCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
