// CUseDebugRandomLevelCommand: use_debug_random_level, which sets the random-log level on every peer.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CUseDebugRandomLevelCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_use_debug_random_level;

    CUseDebugRandomLevelCommand() : CGameCommand(Keyword) {}
    explicit CUseDebugRandomLevelCommand(int32_t level) : CGameCommand(Keyword), m_Level(level) {}

    // `level`; a level that is no number reads as 0.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    bool IsValid() override { return true; }

    int32_t GetLevel() const { return m_Level; }

private:
    int32_t m_Level = 0;
};
