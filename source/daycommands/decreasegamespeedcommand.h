// CDecreaseGameSpeedCommand: decrease_game_speed, posted by the speed controls; it lowers the game speed by one
// on every peer, within 0 to 4.
#pragma once

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CDecreaseGameSpeedCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_decrease_game_speed;

    CDecreaseGameSpeedCommand() : CGameCommand(Keyword) {}

    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }
};
