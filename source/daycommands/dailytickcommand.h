// CDailyTickCommand: daily_tick, posted by the host clock; every peer executing it lives one day.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CDailyTickCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_daily_tick;
    static constexpr int32_t KEYWORD_VALUE = KW_value;

    CDailyTickCommand() : CGameCommand(Keyword) {}
    // values: the world state's random record at posting time.
    explicit CDailyTickCommand(const std::vector<int32_t>& values) : CGameCommand(Keyword), m_Values(values) {}

    // `value` only when the list is not empty.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // Days pass only while a game runs, and only the host's clock makes them.
    bool IsValid() override;

    const std::vector<int32_t>& GetValues() const { return m_Values; }

private:
    std::vector<int32_t> m_Values;
};
