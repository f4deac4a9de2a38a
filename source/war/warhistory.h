// CWarHistory: the history root of one historical war and the reader of its entries.
#pragma once

#include "source/gamestate/historynode.h"

class CWar;

class CWarHistory : public CHistoryBranch
{
public:
    explicit CWarHistory(CWar& war) : CHistoryBranch(nullptr, true), m_War(&war) {}

    int32_t GetType() const override { return KW_active_war; }
    CWar& GetWar() const { return *m_War; }

protected:
    // name, add_attacker, rem_attacker, add_defender and rem_defender.
    CHistoryNode* ReadEntry(CParser& parser, int32_t key) override;
    const char* GetKindName() const override { return "War"; }

private:
    CWar* m_War;
};
