// COutOfSynchCommand: outofsynch, a peer's report that its world went out of step: every peer writes its
// random log, shows the report and pauses; at random-log level 2 and above it also saves the game.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class COutOfSynchCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_outofsynch;
    // The report's message is kept to this many bytes.
    static constexpr size_t MaxMessageLength = 128;

    COutOfSynchCommand() : CGameCommand(Keyword) {}
    // name: the reporting player; message: the names of the positions that differ.
    COutOfSynchCommand(const CString& name, const CString& message);

    // `name` and `message`.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }
    bool IsAllowedWhileJoining() const override { return true; }

    const CString& GetName() const { return m_Name; }
    const CString& GetMessage() const { return m_Message; }

    // "logs/" + prefix + "OOS_Save" + postfix + ".vlm".
    static CString GetSavePath();

private:
    CString m_Name;
    CString m_Message;
};
