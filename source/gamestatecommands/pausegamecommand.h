// CPauseGameCommand: pausegame, the pause toggle of a player (or the forced pause) on every peer.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CPauseGameCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_pausegame;

    CPauseGameCommand() : CGameCommand(Keyword) {}
    // forced: the forced pause; option: nothing happens while a forced pause holds.
    CPauseGameCommand(const CString& name, bool forced, bool option)
        : CGameCommand(Keyword), m_Name(name), m_Forced(forced), m_Option(option)
    {
    }

    // `name`, `value` (forced) and `option`.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }
    bool IsAllowedWhileJoining() const override { return true; }

    const CString& GetName() const { return m_Name; }
    bool IsForced() const { return m_Forced; }
    bool GetOption() const { return m_Option; }

private:
    CString m_Name;
    bool m_Forced = false;
    bool m_Option = false;
};
