// CCharacterActionCommand: its members and the job action it sets.
#include "source/gamestate/characteractioncommand.h"

#include <memory>

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/sessiontypes.h"
#include "korvathlib/sound/soundsystem.h"
#include "source/character/character.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"

namespace {

// The council views that show the councillors' actions.
constexpr int32_t CouncilViewRefresh = 20;
constexpr int32_t CouncilJobsViewRefresh = 19;
// Keys longer than this are cut, as every text of a command is.
constexpr size_t MaxActionTagLength = 511;

}  // namespace

CCharacterActionCommand::CCharacterActionCommand(const CCharacter& employer, const CCharacter& character,
                                                 const CString& tag, uint16_t province, bool cooldown)
    : CGameCommand(Keyword), m_Employer(employer), m_Character(character), m_Province(province), m_Tag(tag),
      m_Cooldown(cooldown)
{
}

void CCharacterActionCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    m_Employer.Write(writer, KW_employer);
    m_Character.Write(writer, KW_character);
    writer.WriteInt(KW_province, m_Province);
    writer.WriteKey(KW_tag);
    writer.WriteQuoted(m_Tag);
    if (!m_Cooldown)
        writer.WriteBool(KW_cooldown, m_Cooldown);
}

int32_t CCharacterActionCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_employer:
        m_Employer.Read(parser);
        return 0;
    case KW_character:
        m_Character.Read(parser);
        return 0;
    case KW_province:
        parser.ReadInt(m_Province);
        break;
    case KW_tag:
        if (ReadTextMember(parser, m_Tag) && m_Tag.size() > MaxActionTagLength)
            m_Tag.resize(MaxActionTagLength);
        break;
    case KW_cooldown:
        parser.ReadBool(m_Cooldown);
        break;
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CCharacterActionCommand::IsValid()
{
    const CCharacter& employer = m_Employer.Resolve();
    const CCharacter& character = m_Character.Resolve();
    if (!employer.IsValid() || !character.IsValid() || (&character.GetLiege() != &employer && &character != &employer))
        return false;
    const CMap* map = CMap::AccessInstance();
    if (m_Province < 0 || (m_Province != 0 && (map == nullptr || size_t(m_Province) >= map->GetProvinces().size())))
        return false;
    // Only the machine that plays the employer gives its councillors orders; the AI's orders come from the host.
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr) {
        for (const auto& player : state->GetHumanPlayers()) {
            if (!player->IsMarkedForRemoval() && player->GetCharacterId() == employer.GetPersistentId())
                return IsSentForMachine(*this, player->GetMachineId(), false);
        }
    }
    return IsSentForMachine(*this, HOST_MACHINE_ID, true);
}

void CCharacterActionCommand::Execute()
{
    CCharacter& employer = m_Employer.Resolve();
    CCharacter& character = m_Character.Resolve();
    if (!character.IsValid())
        return;
    const CCharacterAction& action = CharacterActionDatabase::AccessInstance().Find(m_Tag);
    const CMap* map = CMap::AccessInstance();
    uint16_t province = 0;
    if (m_Province > 0 && action.IsValid() && map != nullptr && size_t(m_Province) < map->GetProvinces().size())
        province = uint16_t(m_Province);
    character.SetJobAction(&action, province, m_Cooldown);
    if (employer.IsValid() && &employer == &CCurrentGameState::GetLocalCharacter()) {
        GetSoundSystem().PlaySoundByName("generic_click_02");
        if (const CCurrentGameState* state = CCurrentGameState::AccessInstance();
            state != nullptr && state->GetInterface() != nullptr) {
            state->GetInterface()->RefreshById(CouncilViewRefresh);
            state->GetInterface()->RefreshById(CouncilJobsViewRefresh);
        }
    }
}

CGameCommand* CCharacterActionCommand::Clone(const CString& senderName) const
{
    auto* clone = new CCharacterActionCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
