// CSetRandomCommand: its members and the generator's new state.
#include "source/gamestatecommands/setrandomcommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "korvathlib/session/sessiontypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestatecommands/commandmembers.h"

void CSetRandomCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteInt(KW_seed, m_Seed);
    writer.WriteInt(KW_count, m_Count);
}

int32_t CSetRandomCommand::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_seed)
        parser.ReadInt(m_Seed);
    else if (key == KW_count)
        parser.ReadInt(m_Count);
    else
        return CGameCommand::ReadMember(parser, key);
    return parser.SkipValue();
}

bool CSetRandomCommand::IsValid()
{
    return IsSentForMachine(*this, HOST_MACHINE_ID, true);
}

void CSetRandomCommand::Execute()
{
    SetSyncRandomSeed(m_Seed);
    SetSyncRandomCount(m_Count);
    // The words twist once for every 624 draws begun, exactly as the draws themselves would have.
    ReplaySyncRandom();
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->StoreRandomRecord();
}

CGameCommand* CSetRandomCommand::Clone(const CString& senderName) const
{
    auto* clone = new CSetRandomCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
