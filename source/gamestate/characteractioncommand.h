// CCharacterActionCommand: character_action, which sets a councillor on a job action and the province
// where it is carried out (or takes the councillor off its action, with an empty key).
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"
#include "source/character/characterhandle.h"

class CCharacter;

class CCharacterActionCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_character_action;

    CCharacterActionCommand() : CGameCommand(Keyword) {}
    // employer: the ruler giving the order; tag: the action's key (empty: none); province: the target (0:
    // none); cooldown: the assignment is dated today and starts the councillor's waiting time.
    CCharacterActionCommand(const CCharacter& employer, const CCharacter& character, const CString& tag,
                            uint16_t province, bool cooldown);

    // `employer`, `character`, `province`, `tag`, and `cooldown` only when it is not yes.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Also run directly, without IsValid, by code that already runs inside a command.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // Both characters exist, the character serves the employer (or is the employer), the province is on
    // the map, and the sender plays the employer (the host for a ruler the AI plays).
    bool IsValid() override;

    const CCharacterHandle& GetEmployer() const { return m_Employer; }
    const CCharacterHandle& GetCharacter() const { return m_Character; }
    const CString& GetTag() const { return m_Tag; }
    int32_t GetProvince() const { return m_Province; }
    bool HasCooldown() const { return m_Cooldown; }

private:
    CCharacterHandle m_Employer;
    CCharacterHandle m_Character;
    int32_t m_Province = 0;
    CString m_Tag;
    bool m_Cooldown = true;
};
