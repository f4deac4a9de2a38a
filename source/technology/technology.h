// CTechnology: one technology of common/technology.txt: its eight levels' unlocks and the modifier that
// stands for its full effect at level 8.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/modifier.h"

// The three technology groups; they also index a seed's group levels and a ruler's technology points.
enum ETechGroup : int32_t
{
    TECH_GROUP_MILITARY_INDEX = 0,
    TECH_GROUP_ECONOMY_INDEX = 1,
    TECH_GROUP_CULTURE_INDEX = 2,
    TECH_GROUP_COUNT = 3,
};

class CTechnology : public CPersistent
{
public:
    static constexpr int32_t LevelCount = 8;

    // index: the global index over all categories, in file order.
    CTechnology(const CString& key, int32_t index, ETechGroup group);

    const CString& GetKey() const { return m_Key; }
    int32_t GetIndex() const { return m_Index; }
    ETechGroup GetGroup() const { return m_Group; }
    // The effect at level 8; a province gets level / 8 of it.
    const CKeyedModifier& GetModifier() const { return m_Modifier; }
    // The building type keys unlocked at the level (1 to 8); a shared empty list for any other level.
    const std::vector<CString>& GetBuildingUnlocks(int32_t level) const;
    // The decision keys unlocked at the level (1 to 8); a shared empty list for any other level.
    const std::vector<CString>& GetDecisionUnlocks(int32_t level) const;

    // A first statement `modifier` is the modifier; every later statement is the next level block,
    // whatever number it carries (a wrong number is logged). A level block beyond the eighth is refused.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    void ReadLevel(CParser& parser, int32_t slot);

    std::array<std::vector<CString>, LevelCount> m_BuildingUnlocks;
    std::array<std::vector<CString>, LevelCount> m_DecisionUnlocks;
    CKeyedModifier m_Modifier;
    CString m_Key;
    int32_t m_Index;
    ETechGroup m_Group;
    int32_t m_StatementsRead = 0;
    // The level the next level block stands for.
    int32_t m_NextLevel = 1;
};
