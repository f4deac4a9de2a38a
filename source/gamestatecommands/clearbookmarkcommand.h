// CClearBookmarkCommand: clearbookmark, which makes the setup lobby of every peer forget the start it
// showed.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CClearBookmarkCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_clearbookmark;

    CClearBookmarkCommand() : CGameCommand(Keyword) {}

    // Only the envelope travels.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }
    bool CanSend() const override { return true; }
    // The start is the host's choice: a joining player's request is dropped.
    bool IsAllowedWhileJoining() const override { return false; }
};
