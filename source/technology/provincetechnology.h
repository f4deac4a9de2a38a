// CProvinceTechnology: the technology levels of one province (or nomad realm) and the modifier they give.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/modifier.h"

class CTechnologySeed;

// One level per technology of the database, each in thousandths from 0 to 8000: the whole part is the
// level conditions and unlocks use, the rest progress towards the next. The modifier is rebuilt by the
// province's own modifier rebuild whenever a change has marked the record dirty.
class CProvinceTechnology : public CPersistent
{
public:
    static constexpr int32_t MaxLevel = 8000;

    // One level of 0 per technology, the modifier rebuilt once.
    CProvinceTechnology();
    CProvinceTechnology(const CProvinceTechnology&) = delete;
    CProvinceTechnology& operator=(const CProvinceTechnology&) = delete;

    // 0 for an index outside the levels.
    CFixedPoint GetLevel(int32_t technology) const;
    int32_t CountLevels() const { return int32_t(m_Levels.size()); }
    // What AddToLevel added to the technology since the list was last cleared; 0 outside the list.
    int32_t GetGrowth(int32_t technology) const;
    // Adds the amount when the result stays within 0 to 8000 (a change beyond is refused, not clamped);
    // true only when the whole level changed. technology must not be negative.
    bool AddToLevel(int32_t technology, CFixedPoint amount);
    // Every level and growth 0.
    void Reset();
    // Both lists, element by element, up to this record's own lengths.
    void CopyFrom(const CProvinceTechnology& other);
    // Every level the seed gives within 0 to 8000; the others keep theirs.
    void ApplySeed(const CTechnologySeed& seed);

    bool IsDirty() const { return m_Dirty; }
    // Rebuilds the modifier from the levels and clears the dirty mark; a list whose length is not the
    // database's technology count gives an empty modifier and stays dirty.
    void RecalcModifier();
    // "PROVINCE_TECHNOLOGY": the technologies' modifiers, each scaled by its level.
    const CModifier& GetModifier() const { return m_Modifier; }
    // The out-of-sync contribution of the levels and growth, nothing derived.
    uint32_t GetChecksum(uint32_t seed) const;

    // `tech_levels`; nothing at all when there are no levels.
    void WriteMembers(CScriptWriter& writer) const override;
    // `tech_levels`, and the history's `level` and `progress`.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    // Named "PROVINCE_TECHNOLOGY", shown as the text of "TECHNOLOGY".
    class CTechnologyModifier : public CModifier
    {
    public:
        CTechnologyModifier();
    };

    std::vector<CFixedPoint> m_Levels;
    std::vector<int32_t> m_Growth;
    CTechnologyModifier m_Modifier;
    bool m_Dirty = true;
};
