// CUnit: an army or a fleet of the world, with its troops.
#pragma once

#include <cstdint>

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
    // The province the unit stands in; 0 while it is nowhere on the map.
    uint16_t GetLocation() const { return m_Location; }
    void SetLocation(uint16_t province) { m_Location = province; }

private:
    CMilitaryComposition m_Troops;
    uint16_t m_Location = 0;
    bool m_Fleet;
};
