// CServerConsoleCommand: server_console_command, a console command typed by a player and run on every
// peer as that player.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"
#include "source/character/characterhandle.h"
#include "source/gamestate/humanplayer.h"

class CServerConsoleCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_server_console_command;
    // A word travels as one token: longer words are cut to this many bytes.
    static constexpr size_t MaxWordLength = 511;

    CServerConsoleCommand() : CGameCommand(Keyword) {}
    // human: the record of the player who typed the words; player: the character it plays.
    CServerConsoleCommand(const CHumanPlayer& human, const CCharacter& player, const std::vector<CString>& words);

    // `human` as the record's block, `player` as an identity block, `commandlist` on one line (nothing for
    // no words).
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Prints the request and each line of the result to the view's console, the result coloured by
    // success; the words run as the player of the human record's machine.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // A record of a machine, sent by that machine; a refusal is logged.
    bool IsValid() override;
    bool IsAllowedWhileJoining() const override { return true; }

    const CHumanPlayer& GetHuman() const { return m_Human; }
    const CCharacterHandle& GetPlayer() const { return m_Player; }
    const std::vector<CString>& GetWords() const { return m_Words; }

private:
    CHumanPlayer m_Human;
    CCharacterHandle m_Player;
    std::vector<CString> m_Words;
};
