// CTerrainType: a terrain of the map's terrain definition file (`categories`), with its movement cost
// and whether it is water.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

// Read once while the map loads, never written; the map owns every type.
class CTerrainType : public CPersistent
{
public:
    // index: the position in the `categories` block, from 0.
    CTerrainType(const CString& key, int32_t index);

    const CString& GetKey() const { return m_Key; }
    int32_t GetIndex() const { return m_Index; }
    // The cost factor of moving through the terrain; 0 when the file gives none.
    CFixedPoint GetMovementCost() const { return m_MovementCost; }
    bool IsWater() const { return m_IsWater; }

    // `movement_cost` and `is_water`; the terrain's other keys (its modifier, colour and combat values)
    // are passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CString m_Key;
    int32_t m_Index;
    CFixedPoint m_MovementCost;
    bool m_IsWater = false;
};
