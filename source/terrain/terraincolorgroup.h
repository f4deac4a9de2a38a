// CTerrainColorGroup: a group of terrain-bitmap palette indices that stand for one terrain type, with the
// values the map decoration draws it with.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CTerrainType;

// One top-level block of the terrain definition file other than `terrain` and `categories`. Read once
// while the map loads, never written; the map owns every group.
class CTerrainColorGroup : public CPersistent
{
public:
    // A named number of the map decoration.
    using Object = std::pair<CString, float>;

    // index: the position among the colour groups, from 0.
    CTerrainColorGroup(const CString& name, int32_t index);

    const CString& GetName() const { return m_Name; }
    int32_t GetIndex() const { return m_Index; }
    // Null when the block names no terrain type the map knows.
    const CTerrainType* GetTerrainType() const { return m_TerrainType; }
    void SetTerrainType(const CTerrainType* type) { m_TerrainType = type; }
    // The key its `type` gave; the map resolves it once the block is read.
    const CString& GetTypeKey() const { return m_TypeKey; }
    // Palette indices of the terrain bitmap, in file order.
    const std::vector<int32_t>& GetColorIndices() const { return m_ColorIndices; }
    float GetAltitude() const { return m_Altitude; }
    bool HasTexture() const { return m_HasTexture; }
    const CString& GetTree() const { return m_Tree; }
    int32_t GetPriority() const { return m_Priority; }
    // The drawing's working copy of the priority; -1 until `priority` is read.
    int32_t GetWorkingPriority() const { return m_WorkingPriority; }
    void SetWorkingPriority(int32_t priority) { m_WorkingPriority = priority; }
    // -1 when the file gives none.
    int32_t GetTreeDensity() const { return m_TreeDensity; }
    const std::vector<Object>& GetObjects() const { return m_Objects; }

    // `type`, `color`, `objects`, `priority`, `altitude`, `has_texture`, `tree` and `tree_density`; any
    // other key logs "Bad terrain" and is passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    int32_t m_Index;
    const CTerrainType* m_TerrainType = nullptr;
    CString m_Name;
    CString m_TypeKey;
    std::vector<int32_t> m_ColorIndices;
    float m_Altitude = 0.0f;
    bool m_HasTexture = true;
    CString m_Tree;
    int32_t m_Priority = 0;
    int32_t m_WorkingPriority = -1;
    int32_t m_TreeDensity = -1;
    std::vector<Object> m_Objects;
};
