// CDoAutosaveCommand: doautosave, the autosave timer's request that every peer saves at its next update.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CDoAutosaveCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_doautosave;

    CDoAutosaveCommand() : CGameCommand(Keyword) {}
    // start false withdraws a pending request.
    explicit CDoAutosaveCommand(bool start) : CGameCommand(Keyword), m_Start(start) {}

    // `start`.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }

    bool IsStart() const { return m_Start; }

private:
    bool m_Start = false;
};
