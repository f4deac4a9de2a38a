// CUnit: an army or a fleet of the world, with its troops.
#pragma once

#include "source/militarycomposition/militarycomposition.h"

class CUnit
{
public:
    CUnit() = default;
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;
    virtual ~CUnit() = default;

    const CMilitaryComposition& GetTroops() const { return m_Troops; }
    CMilitaryComposition& AccessTroops() { return m_Troops; }

private:
    CMilitaryComposition m_Troops;
};
