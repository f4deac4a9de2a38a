// CSetControllerCommand: set_controller, which binds the player of a machine to a character (or to none)
// and hands the character the player leaves to the AI or out of human control.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"
#include "source/character/characterhandle.h"

class CCharacter;
class CCurrentGameState;
class CHumanPlayer;

class CSetControllerCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_set_controller;

    CSetControllerCommand() : CGameCommand(Keyword) {}
    // character: the one to play; previous: the one played before; observer: watch without a character.
    CSetControllerCommand(const CCharacter& character, const CCharacter& previous, int32_t machineId, bool observer);

    // `machineid`, `character`, `other` (only when it names a full character) and `observer`.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // A peer still receiving the save changes only the primary-local mark: control reaches it with the save.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // Sent by the host or by the machine of the player it binds; a refusal is logged.
    bool IsValid() override;
    bool IsAllowedWhileJoining() const override { return true; }

    int32_t GetMachineId() const { return m_MachineId; }
    const CCharacterHandle& GetCharacter() const { return m_Character; }
    const CCharacterHandle& GetOther() const { return m_Other; }
    bool IsObserver() const { return m_Observer; }

private:
    // The character the player leaves goes to the AI, or out of human control when it is dead or has no
    // court of its own; one another player plays stays with that player.
    void ReleasePrevious(CCurrentGameState& state, const CHumanPlayer& player, CCharacter& previous) const;

    int32_t m_MachineId = 0;
    CCharacterHandle m_Character;
    CCharacterHandle m_Other;
    bool m_Observer = false;
};
