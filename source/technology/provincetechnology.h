// CProvinceTechnology: the technology levels of one province (or nomad realm) and the modifier they give.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "source/modifier/modifier.h"

// One level per technology of the database, each in thousandths from 0 to 8000. The modifier is
// rebuilt by the province's own modifier rebuild whenever a change has marked the record dirty.
class CProvinceTechnology
{
public:
    // One level of 0 per technology, the modifier rebuilt once.
    CProvinceTechnology();

    // 0 for an index outside the levels.
    CFixedPoint GetLevel(int32_t technology) const;
    int32_t CountLevels() const { return int32_t(m_Levels.size()); }

    bool IsDirty() const { return m_Dirty; }
    // Rebuilds the modifier from the levels and clears the dirty mark.
    void RecalcModifier();
    // "PROVINCE_TECHNOLOGY": the technologies' modifiers, each scaled by its level.
    const CModifier& GetModifier() const { return m_Modifier; }

private:
    std::vector<CFixedPoint> m_Levels;
    std::vector<int32_t> m_Growth;
    CModifier m_Modifier;
    bool m_Dirty = true;
};
