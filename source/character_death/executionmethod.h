// CExecutionMethod: one way an executed prisoner may die, chosen by weight among those whose condition
// holds.
#pragma once

#include <cstdint>
#include <functional>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

class CScope;

class CExecutionMethod : public CPersistent
{
public:
    // The death reason death_execution, a condition that holds, a weight of 1 and no extra effect.
    CExecutionMethod();

    // death (a death reason's key, not checked against the death reasons), and the blocks trigger,
    // weight_multiplier and extra_effect, which the script framework reads; until it does, the blocks are
    // passed over and the method keeps its defaults.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The keyword id of the death reason the method gives.
    int32_t GetDeathReason() const { return m_DeathReason; }

    // The method's script blocks, evaluated in the execution's scope.
    std::function<bool(const CScope&)> m_Trigger;
    // Thousandths: the base 1 gives 1000.
    std::function<CFixedPoint(const CScope&)> m_Weight;
    std::function<void(CScope&)> m_ExtraEffect;

private:
    int32_t m_DeathReason;
};
