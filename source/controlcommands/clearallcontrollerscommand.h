// CClearAllControllersCommand: clear_all_controllers, which unbinds every player from its character.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CClearAllControllersCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_clear_all_controllers;

    CClearAllControllersCommand() : CGameCommand(Keyword) {}

    // The control map empties; the player records stay, each with the null character.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }
};
