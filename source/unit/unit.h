// CUnit: an army or a fleet of the world, with its troops.
#pragma once

#include "source/militarycomposition/militarycomposition.h"

class CUnit
{
public:
    explicit CUnit(bool fleet = false) : m_Fleet(fleet) {}
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;
    virtual ~CUnit() = default;

    // A fleet rather than an army.
    bool IsFleet() const { return m_Fleet; }
    const CMilitaryComposition& GetTroops() const { return m_Troops; }
    CMilitaryComposition& AccessTroops() { return m_Troops; }

private:
    CMilitaryComposition m_Troops;
    bool m_Fleet;
};
