// CAIPersonality: a personality the AI plays a ruler with; for now only how readily it goes to war.
#pragma once

#include "korvathlib/base/fixedpoint.h"

class CAIPersonality
{
public:
    CAIPersonality() = default;
    explicit CAIPersonality(CFixedPoint aggression) : m_Aggression(aggression) {}

    // A factor on the AI's wish for war; 1.0 is an even temper.
    CFixedPoint GetAggression() const { return m_Aggression; }
    void SetAggression(CFixedPoint aggression) { m_Aggression = aggression; }

private:
    CFixedPoint m_Aggression = CFixedPoint::FromRaw(CFixedPoint::Scale);
};
