// CSetRandomCommand: setrandom, which puts the synchronised generator of every peer where it stands after
// a number of draws from a seed.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"

class CSetRandomCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = KW_setrandom;

    CSetRandomCommand() : CGameCommand(Keyword) {}
    CSetRandomCommand(int32_t seed, int32_t count) : CGameCommand(Keyword), m_Seed(seed), m_Count(count) {}

    // `seed` and `count`.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Seeds the generator, advances it count places and stores the world state's random record.
    void Execute() override;
    CGameCommand* Clone(const CString& senderName) const override;
    // Only the host sets the generator of every peer; a refusal is logged.
    bool IsValid() override;

    int32_t GetSeed() const { return m_Seed; }
    int32_t GetCount() const { return m_Count; }

private:
    int32_t m_Seed = 0;
    int32_t m_Count = 0;
};
