// CHumanPlayer: the record's keys and the binding of a player to a character.
#include "source/gamestate/humanplayer.h"

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/gamestate/currentgamestate.h"

CHumanPlayer::CHumanPlayer() : m_CharacterId(GetNullCharacter().GetPersistentId())
{
}

CHumanPlayer::CHumanPlayer(const CString& name, int32_t machineId)
    : m_Name(name), m_MachineId(machineId), m_CharacterId(GetNullCharacter().GetPersistentId())
{
}

CCharacter& CHumanPlayer::GetCharacter() const
{
    return CCharacter::Find(m_CharacterId);
}

void CHumanPlayer::SetCharacter(const CCharacter& character)
{
    SetCharacter(character.GetPersistentId());
}

void CHumanPlayer::SetCharacter(const CPersistentId& id)
{
    CCharacter& old = GetCharacter();
    // Objects of other kinds share the identity tables: only a character binds, and the null character
    // always does.
    CCharacter& null = GetNullCharacter();
    CCharacter* next = id == null.GetPersistentId() ? &null : dynamic_cast<CCharacter*>(FindPersistentObject(id));
    if (next == nullptr)
        return;
    m_CharacterId = id;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (!old.IsValid() || old.GetPersistentId() == id || !next->IsValid() || state == nullptr ||
        !state->IsGameRunning())
        return;
    CCharPlayerData& data = next->EnsurePlayerData();
    if (CCharPlayerData* previous = old.GetPlayerData()) {
        data.TakeOverChronicles(*previous);
        data.CopyPlayerSettings(*previous);
    } else {
        data.StartChronicles();
    }
    old.DeInitPlayerData();
}

void CHumanPlayer::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_name);
    writer.WriteString(m_Name);
    if (const CCharacter& character = GetCharacter(); character.IsValid()) {
        writer.WriteKey(KW_character);
        writer.WritePersistentId(m_CharacterId);
    }
    writer.WriteInt(KW_machine, m_MachineId);
    writer.WriteFixedPoint(KW_download_status, m_DownloadStatus);
    writer.WriteBool(KW_loading_status, m_Loading);
    writer.WriteBool(KW_observer, m_Observer);
}

int32_t CHumanPlayer::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            parser.ReportMalformed();
        else
            parser.ReadString(m_Name);
        break;
    case KW_character: {
        CPersistentId id;
        parser.ReadPersistentId(id);
        m_CharacterId = id;
        return 0;
    }
    case KW_machine:
        parser.ReadInt(m_MachineId);
        break;
    case KW_download_status:
        parser.ReadFixedPoint(m_DownloadStatus);
        break;
    case KW_loading_status:
        parser.ReadBool(m_Loading);
        break;
    case KW_observer:
        parser.ReadBool(m_Observer);
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
