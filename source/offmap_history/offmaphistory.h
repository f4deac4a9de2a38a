// COffmapHistory: the history root of one offmap power, named by the keyword of its file.
#pragma once

#include "source/gamestate/historynode.h"

class COffmapHistory : public CHistoryBranch
{
public:
    explicit COffmapHistory(int32_t power) : CHistoryBranch(nullptr, true), m_Power(power) {}

    int32_t GetType() const override { return KW_offmap; }
    // The keyword id of the power's name.
    int32_t GetPower() const { return m_Power; }

protected:
    const char* GetKindName() const override { return "Offmap"; }

private:
    int32_t m_Power;
};
