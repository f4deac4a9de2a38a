// CProvinceTemplate: the map's static description of one province id: names, land or water, pixels,
// centre, the positions drawn on the map, terrain and neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/mappoint.h"
#include "korvathlib/persistent/persistent.h"

class CLandedTitle;
class CProvince;
class CTerrainType;

// What lies on a border with a neighbour.
enum EAdjacencyKind : int32_t
{
    ADJACENCY_BORDER = 0,
    ADJACENCY_SEA = 1,
    ADJACENCY_RIVER = 2,
    ADJACENCY_IMPASSABLE = 3,
    ADJACENCY_MAJOR_RIVER = 4,
    ADJACENCY_PORTAGE = 5,
};

// One neighbour of a template, copied by value.
struct CProvinceAdjacency
{
    int32_t kind = ADJACENCY_BORDER;
    int32_t neighbour = 0;
    // The province a crossing passes through; 0 for a pixel contact.
    int32_t through = 0;
    // Thousandths: the movement costs of the terrain under the line between the two centres.
    int32_t terrainWeight = 0;
    // A point on the common border in map pixels, or (-1, -1).
    int16_t borderX = 0;
    int16_t borderY = 0;
    int16_t crossingX = 0;
    int16_t crossingY = 0;
};

// A pixel of the provinces bitmap, relative to the template's minimum once its origin is computed.
struct SProvincePixel
{
    int16_t x;
    int16_t y;
};

// Created by the map for every id in order and kept as long as the map; filled while the map loads and
// read-only afterwards, apart from the start values the province history writes into it.
class CProvinceTemplate : public CPersistent
{
public:
    // The land, major-river and external marks come from the map when one exists (without a map the
    // template is land); then the display name is computed.
    CProvinceTemplate(uint16_t id, uint32_t colour, const CString& definitionName);

    // Recomputes the display name from the localisation: "PROV" + id, "ANY_ALL" for id 0. True when it
    // changed. A key without text logs "No name defined in loc for province: " + key (not for id 0).
    bool UpdateName();
    // The centre, the minimum and the relative pixel list, once the pixel list is complete.
    void CalcOrigin();
    // Terrain weight, river kind and border point of every neighbour, once the neighbours, the terrain
    // and the rivers are loaded.
    void AnalyseBorders();

    // A water province whose neighbours are all land (also without neighbours); false for land or
    // without a map.
    bool IsLake() const;
    // True without a map, false for water; for land, whether no neighbour other than a sea crossing is
    // land.
    bool HasNoLandNeighbour() const;
    bool HasAdjacency(int32_t neighbour) const;
    // The first entry with the neighbour, -1 when there is none.
    int32_t GetAdjacencyIndex(int32_t neighbour) const;

    // The positions block of the positions file: written only when a position differs from its
    // default or the text is rotated; positions written are rounded to one decimal and kept so.
    bool Write(CScriptWriter& writer) const override;

    uint16_t GetId() const { return m_Id; }
    const CString& GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }
    const CString& GetDefinitionName() const { return m_DefinitionName; }
    // Packed red x 65536 + green x 256 + blue.
    uint32_t GetColour() const { return m_Colour; }
    bool IsLand() const { return m_Land; }
    bool IsCoastal() const { return m_Coastal; }
    void SetCoastal(bool coastal) { m_Coastal = coastal; }
    bool IsSeaZoneByLand() const { return m_SeaZoneByLand; }
    void SetSeaZoneByLand(bool byLand) { m_SeaZoneByLand = byLand; }
    bool IsMajorRiver() const { return m_MajorRiver; }
    bool IsExternal() const { return m_External; }
    bool IsHidden() const { return m_Hidden; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool GetResetMark() const { return m_ResetMark; }
    void SetResetMark(bool mark) { m_ResetMark = mark; }
    // Keyword id of the climate; "temperate" until the map's climate sets another.
    int32_t GetClimate() const { return m_Climate; }

    int16_t GetOriginX() const { return m_OriginX; }
    int16_t GetOriginY() const { return m_OriginY; }
    int16_t GetMinX() const { return m_MinX; }
    int16_t GetMinY() const { return m_MinY; }
    const CMapPoint& GetTextPosition() const { return m_TextPosition; }
    CMapPoint& AccessTextPosition() { return m_TextPosition; }
    float GetTextRotation() const { return m_TextRotation; }
    void SetTextRotation(float rotation) { m_TextRotation = rotation; }
    float GetTextScale() const { return m_TextScale; }
    const CMapPoint& GetCityPosition() const { return m_CityPosition; }
    CMapPoint& AccessCityPosition() { return m_CityPosition; }
    // The sea zone of the port; 0 without one.
    uint16_t GetPortSeaZone() const { return m_PortSeaZone; }
    const CMapPoint& GetPortPosition() const { return m_PortPosition; }
    const CMapPoint& GetSiegePosition() const { return m_SiegePosition; }
    const CMapPoint& GetManufactoryPosition() const { return m_ManufactoryPosition; }

    // Absolute pixels until CalcOrigin, relative to the minimum afterwards; emptied once the graphical
    // map has used them.
    const std::vector<SProvincePixel>& GetPixels() const { return m_Pixels; }
    std::vector<SProvincePixel>& AccessPixels() { return m_Pixels; }
    void ReleasePixels();

    // x, y, width, height; width and height exclusive, all 0 for a province without pixels.
    const int32_t* GetBoundingBox() const { return m_BoundingBox; }
    void SetBoundingBox(int32_t x, int32_t y, int32_t width, int32_t height);
    // Sums over the pixels for fitting the name along a line: x, y, xy, x^2, y^2 and the count.
    const int64_t* GetLineFitSums() const { return m_LineFitSums; }
    void SetLineFitSums(const int64_t sums[6]);

    const std::vector<CProvinceAdjacency>& GetAdjacencies() const { return m_Adjacencies; }
    std::vector<CProvinceAdjacency>& AccessAdjacencies() { return m_Adjacencies; }

    // 0 none, 1 mild, 2 normal, 3 severe; 0 until the map has a climate.
    int32_t GetWinterLevel() const { return m_WinterLevel; }
    int32_t GetWinterValue() const { return m_WinterValue; }
    // -1 while the province has no place in the naval distances.
    int32_t GetNavalIndex() const { return m_NavalIndex; }

    // Null until the map assigns one; a history terrain dated 1.1.1 or earlier replaces it.
    const CTerrainType* GetTerrain() const { return m_Terrain; }
    void SetTerrain(const CTerrainType* terrain) { m_Terrain = terrain; }
    // -1 while unset; the province takes its low byte at reset.
    int32_t GetDefaultHoldingSlots() const { return m_DefaultHoldingSlots; }
    void SetDefaultHoldingSlots(int32_t slots) { m_DefaultHoldingSlots = slots; }
    // The null title until a county is bound.
    CLandedTitle& GetCountyTitle() const;
    void SetCountyTitle(CLandedTitle& title) { m_CountyTitle = &title; }
    CProvince* GetProvince() const { return m_Province; }
    void SetProvince(CProvince* province) { m_Province = province; }

private:
    // The border point: the mean of the largest cluster of this province's pixels that touch the
    // neighbour; false when none touches.
    bool FindBorderPoint(int32_t neighbour, int16_t& x, int16_t& y) const;

    CString m_Name;
    CString m_DefinitionName;
    uint16_t m_Id;
    uint16_t m_PortSeaZone = 0;
    CProvince* m_Province = nullptr;
    int32_t m_Climate;
    bool m_Land = true;
    bool m_ResetMark = true;
    bool m_Hidden = false;
    bool m_Coastal = false;
    bool m_SeaZoneByLand = false;
    bool m_Tropical = false;
    bool m_MajorRiver = false;
    bool m_External = false;
    int64_t m_LineFitSums[6] = {};
    uint32_t m_Colour;
    int16_t m_OriginX = 0;
    int16_t m_OriginY = 0;
    int16_t m_MinX = 0;
    int16_t m_MinY = 0;
    // Write rounds the positions it writes and keeps the rounded values.
    mutable CMapPoint m_TextPosition;
    float m_TextRotation = 0.0f;
    float m_TextScale = 1.0f;
    int16_t m_DefaultX = 0;
    int16_t m_DefaultY = 0;
    mutable CMapPoint m_CityPosition;
    float m_CityNudge = 0.0f;
    mutable CMapPoint m_PortPosition;
    CMapPoint m_ThirdPosition;
    float m_ThirdValue = 0.0f;
    mutable CMapPoint m_ManufactoryPosition;
    float m_ManufactoryNudge = 0.0f;
    float m_PortRotation = 0.0f;
    mutable CMapPoint m_SiegePosition;
    float m_SiegeNudge = 0.0f;
    std::vector<SProvincePixel> m_Pixels;
    int32_t m_BoundingBox[4] = {};
    std::vector<CProvinceAdjacency> m_Adjacencies;
    int32_t m_WinterLevel = 0;
    int32_t m_WinterValue = 0;
    int32_t m_NavalIndex = -1;
    const CTerrainType* m_Terrain = nullptr;
    int32_t m_DefaultHoldingSlots = -1;
    // Null: the null title.
    CLandedTitle* m_CountyTitle = nullptr;
};
