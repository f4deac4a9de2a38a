// CSetHistoricalDateCommand: sethistoricaldate, which runs the world's history from today to a date and
// makes that date the world's.
#pragma once

#include <cstdint>

#include "korvathlib/date.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CSetHistoricalDateCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_sethistoricaldate;

    CSetHistoricalDateCommand() : CGameCommand(Keyword) {}
    explicit CSetHistoricalDateCommand(CDate date) : CGameCommand(Keyword), m_Date(date) {}

    // `date` as a quoted date text.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // History from today to the date (none when they are equal), then the date, the ruler trait counts and
    // the view's refreshes.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }

    CDate GetDate() const { return m_Date; }

private:
    CDate m_Date = Date_1_1_1;
};
