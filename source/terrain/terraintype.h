// CTerrainType: a terrain of the map's terrain definition file (`categories`): its movement, combat and
// drawing values, the modifier its provinces receive and the kind flags its key gives.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/graphics/color.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/modifier.h"

// Read once while the map loads, never written; the map owns every type.
class CTerrainType : public CPersistent
{
public:
    // index: the position in the `categories` block, from 0. The kind flags come from the key alone,
    // compared exactly (`plains`, `mountain`, `urban`, `desert`, `arctic`, `hills`, `jungle`).
    CTerrainType(const CString& key, int32_t index);

    const CString& GetKey() const { return m_Key; }
    int32_t GetIndex() const { return m_Index; }
    // The key's text, or the key when no text defines it.
    const CString& GetName() const { return m_Name; }
    // What a province on this terrain receives.
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    const CColor& GetColor() const { return m_Color; }
    // The cost factor of moving through the terrain; 0 when the file gives none, else at least 0.010.
    CFixedPoint GetMovementCost() const { return m_MovementCost; }
    bool IsWater() const { return m_IsWater; }
    int32_t GetDefence() const { return m_Defence; }
    // Percent chance of a bottleneck in battle.
    int32_t GetBottleneckChance() const { return m_BottleneckChance; }
    bool IsPlains() const { return m_IsPlains; }
    bool IsMountain() const { return m_IsMountain; }
    bool IsUrban() const { return m_IsUrban; }
    bool IsDesert() const { return m_IsDesert; }
    bool IsArctic() const { return m_IsArctic; }
    bool IsHills() const { return m_IsHills; }
    bool IsJungle() const { return m_IsJungle; }

    // `color`, `movement_cost`, `is_water`, `defence` (or `defender`) and `bottleneck_chance`; every other
    // key is a value of the terrain's modifier.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CString m_Key;
    int32_t m_Index;
    CString m_Name;
    CKeyedModifier m_Modifier;
    CColor m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    CFixedPoint m_MovementCost;
    bool m_IsWater = false;
    int32_t m_Defence = 0;
    int32_t m_BottleneckChance = 0;
    bool m_IsPlains = false;
    bool m_IsMountain = false;
    bool m_IsUrban = false;
    bool m_IsDesert = false;
    bool m_IsArctic = false;
    bool m_IsHills = false;
    bool m_IsJungle = false;
};
