// CStartGameCommand: startgame, which tells the set-up state of every peer that the campaign is started.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CStartGameCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_startgame;

    CStartGameCommand() : CGameCommand(Keyword) {}

    // Only the envelope travels.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }
    bool CanSend() const override { return true; }
    // A player still joining may start (a client's start follows the host's).
    bool IsAllowedWhileJoining() const override { return true; }
};
