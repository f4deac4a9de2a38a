// CTerrainColorGroup: a group of terrain-bitmap palette indices that stand for one terrain type.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CTerrainType;

// One top-level block of the terrain definition file other than `terrain` and `categories`. Read once
// while the map loads, never written; the map owns every group.
class CTerrainColorGroup : public CPersistent
{
public:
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

    // `type` and `color`; the drawing keys (altitude, textures, trees, priority, objects) are passed
    // over; any other key logs "Bad terrain".
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    int32_t m_Index;
    const CTerrainType* m_TerrainType = nullptr;
    CString m_Name;
    CString m_TypeKey;
    std::vector<int32_t> m_ColorIndices;
};
