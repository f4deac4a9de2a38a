// CMap: the world map: default.map and the tables and bitmaps it names, one province template and one
// province record per province id, and the terrain tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CBitmap;
class CFile;
class CGraphics;
class CProvince;
class CProvinceTemplate;
class CTerrainColorGroup;
class CTerrainType;

// There is one map, published before it reads default.map because the templates built while it reads
// consult it. It is built on the loading thread of its loading task, its terrain step on another one
// (the application's waits order them); nothing in it is locked, and after loading it is read-only.
//
// A map file that the map needs and cannot read (default.map, the definitions, the five bitmaps, the
// terrain definition), a bitmap whose header is damaged, a provinces bitmap whose width or height is
// no multiple of 64 or above 32767, and a province count above 32767 end the load with a
// CFileException that names the file and the reason; the start-up reports it and ends.
class CMap : public CPersistent
{
public:
    static constexpr const char* DefaultMapFile = "default.map";
    // The index map holds signed 16-bit ids and template coordinates are 16-bit.
    static constexpr int32_t MaxProvinceCount = 32767;
    static constexpr int32_t MaxMapSize = 32767;
    // Map width and height must be multiples of this.
    static constexpr int32_t SizeStep = 64;
    static constexpr int32_t ColourBucketCount = 512;
    // Index map values of pixels that hold no province.
    static constexpr int16_t WhitePixel = -1;
    static constexpr int16_t BlackPixel = -2;

    // The map, created when there is none.
    static CMap& Instance();
    // Null when there is none.
    static CMap* AccessInstance();
    static void Destroy();

    CMap();
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() override;

    // Reads default.map of the map folder and builds every table from it, replacing what an earlier load
    // built. The graphics object is kept for the map's later graphics calls.
    void Load(CGraphics* graphics);
    // The map folder's path of a file: the mod's folder when the mod replaces the map folder, or extends
    // it and holds the file, else the base folder. A name that would leave the folder gives an empty
    // path.
    static CString GetMapFilePath(const CString& fileName);

    // One key of default.map; an unknown key logs "Unknown field '<key>' in mapfile" and is skipped.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Builds the tables once default.map was read without an error.
    int32_t AfterRead() override;
    void GenerateMapTables();

    // The steps of GenerateMapTables, each replacing what an earlier run built.
    void ReadDefinitions();
    // The definitions from a file the caller opened (taken over); at most max_provinces lines.
    void ReadDefinitions(CFile* file);
    // The same for a given province count, which becomes max_provinces.
    void ReadDefinitions(CFile* file, int32_t maxProvinces);
    void LoadProvinceBitmap();
    // The provinces bitmap from bytes already read, checked as LoadProvinceBitmap checks the file.
    void ReadProvinceBitmap(const uint8_t* data, size_t size, const CString& path);
    void BuildProvinceIndexMap();
    void LoadRiverBitmap();
    void LoadTerrainBitmap();
    void LoadTopologyBitmap();
    void LoadTreeBitmap();
    void ReadTerrainDefinitions();
    // Pixel lists, bounding boxes and the line-fit sums of every template.
    void CalcBoundingBoxes();
    void CalcProvinceNameWeights();
    // Neighbours from pixels touching along an edge.
    void BuildPixelAdjacencies();
    // The terrain of every province from the terrain and trees bitmaps, then every template's borders and
    // the coastal marks. Runs as the loading task "CalcMapPathsTask".
    void AssignTerrain();
    void MarkCoastalProvinces();
    // Empties the pixel list of every template once the graphical map has used them.
    void ReleaseLoadingData();
    bool IsLoadingDataReleased() const { return m_LoadingDataReleased; }
    // The straits between provinces, found once the map is read.
    void PrecalculateStraits() { m_StraitsCalculated = true; }
    bool AreStraitsCalculated() const { return m_StraitsCalculated; }
    // Links the map objects to the provinces they cover; once per map, later calls change nothing.
    void LinkMapObjects() { m_MapObjectsLinked = true; }
    bool AreMapObjectsLinked() const { return m_MapObjectsLinked; }
    // The sea-zone distance table of the graphical map.
    void InitNavalDistances() { m_NavalDistancesReady = true; }
    bool AreNavalDistancesReady() const { return m_NavalDistancesReady; }

    // The size defines the map shaders read: MAP_SIZE_X and _Y, MAP_POW2_X and _Y, FOW_POW2_X and _Y
    // (each 1 unless power-of-two textures are forced), and MAP_IGNORE_HEIGHT for a map larger than the
    // device's largest texture.
    void SetMapSizeDefines(bool powerOfTwoTextures, int32_t maxTextureSize);
    // 0 for a define not set.
    float GetSizeDefine(const CString& name) const;
    bool IsHeightIgnored() const { return m_IgnoreHeight; }
    // Frees the provinces and terrain bitmaps once the renderer has built its textures.
    void ReleaseBitmaps();

    int32_t GetMaxProvinces() const { return m_MaxProvinces; }
    // The provinces there are: max_provinces once the tables are built, else 0.
    int32_t GetProvinceCount() const { return int32_t(m_Provinces.size()); }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Packed (red << 16) + (green << 8) + blue, 0 without a definition.
    int32_t GetDefinitionColour(int32_t id) const;
    // Empty without a definition.
    CString GetDefinitionName(int32_t id) const;
    const std::vector<std::pair<int32_t, int32_t>>& GetSeaZoneRanges() const { return m_SeaZoneRanges; }
    // The id lies in a sea zone range: the province is water.
    bool IsSeaZone(int32_t id) const;
    bool IsMajorRiver(int32_t id) const;
    bool IsExternal(int32_t id) const;
    const std::vector<int32_t>& GetMajorRivers() const { return m_MajorRivers; }
    const std::vector<int32_t>& GetForestIndices() const { return m_ForestIndices; }
    const CString& GetFilePath(int32_t key) const;

    // The province id of a pixel: -1 white, -2 black, 0 for a colour no definition names; -1 outside
    // the map.
    int16_t GetProvinceIndex(int32_t x, int32_t y) const;
    const std::vector<int16_t>& GetProvinceIndexMap() const { return m_IndexMap; }
    // The template under a pixel, null outside the map or where no province is.
    CProvinceTemplate* GetTemplateAtPixel(int32_t x, int32_t y) const;

    // Province 0 for an id outside the provinces, logging "Province <id> referenced but does nor exist".
    // Without provinces, a shared province 0 that belongs to no map.
    CProvince& GetProvince(int32_t id) const;
    const std::vector<std::unique_ptr<CProvince>>& GetProvinces() const { return m_Provinces; }
    // Null for an id outside the templates.
    CProvinceTemplate* GetTemplate(int32_t id) const;
    const std::vector<std::unique_ptr<CProvinceTemplate>>& GetTemplates() const { return m_Templates; }

    // Terrain tables.
    int32_t GetTerrainCount() const { return m_TerrainCount; }
    const std::vector<std::unique_ptr<CTerrainType>>& GetTerrainTypes() const { return m_TerrainTypes; }
    const std::vector<std::unique_ptr<CTerrainColorGroup>>& GetColorGroups() const { return m_ColorGroups; }
    // The colour group of a terrain-bitmap palette index; null when none claims it.
    const CTerrainColorGroup* GetColorGroupOfIndex(int32_t index) const;
    // The first terrain type with exactly this key; null when none.
    const CTerrainType* FindTerrainType(const CString& key) const;
    // Walking the palette from index 0, the first group whose terrain type has the key.
    const CTerrainColorGroup* FindTerrainColorGroupByType(const CString& key) const;
    // The terrain type of the terrain-bitmap pixel; null outside the bitmap's groups.
    const CTerrainType* GetTerrainTypeAt(int32_t x, int32_t y) const;
    // The rivers-bitmap value at a pixel; 255 outside it, -1 without a rivers bitmap.
    int32_t GetRiverValue(int32_t x, int32_t y) const;

    const CBitmap* GetProvinceBitmap() const { return m_ProvinceBitmap.get(); }
    const CBitmap* GetRiverBitmap() const { return m_RiverBitmap.get(); }
    const CBitmap* GetTerrainBitmap() const { return m_TerrainBitmap.get(); }
    const CBitmap* GetTopologyBitmap() const { return m_TopologyBitmap.get(); }
    const CBitmap* GetTreeBitmap() const { return m_TreeBitmap.get(); }
    CGraphics* GetGraphics() const { return m_Graphics; }

private:
    // A bitmap of the map folder, its header checked before its pixels are read; throws when it cannot
    // be read. check runs on the header and may refuse it (throwing) before any pixel is allocated.
    template <class Check>
    std::unique_ptr<CBitmap> ReadBitmap(int32_t key, const char* what, Check&& check);
    template <class Check>
    static std::unique_ptr<CBitmap> ParseBitmap(const uint8_t* data, size_t size, const CString& path, Check&& check);
    // A file value of default.map: the path in the map folder.
    void ReadFilePath(CParser& parser, int32_t key);
    void ReadSeaZones(CParser& parser);
    void CreateTemplatesAndProvinces();
    void ClearTables();
    int32_t AssignTerrainOf(int32_t id, const CTerrainColorGroup* forest, int32_t scaleX, int32_t scaleY) const;

    CGraphics* m_Graphics = nullptr;
    std::array<std::vector<int32_t>, ColourBucketCount> m_ColourBuckets;
    std::vector<int16_t> m_IndexMap;
    std::vector<std::pair<int32_t, CString>> m_FilePaths;
    std::unique_ptr<CBitmap> m_ProvinceBitmap;
    std::unique_ptr<CBitmap> m_TerrainBitmap;
    std::unique_ptr<CBitmap> m_TopologyBitmap;
    std::unique_ptr<CBitmap> m_RiverBitmap;
    std::unique_ptr<CBitmap> m_TreeBitmap;
    std::vector<int32_t> m_DefinitionColours;
    std::vector<CString> m_DefinitionNames;
    std::vector<std::pair<int32_t, int32_t>> m_SeaZoneRanges;
    int32_t m_MaxProvinces = 0;
    std::vector<std::unique_ptr<CProvince>> m_Provinces;
    std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
    int32_t m_TerrainCount = 0;
    std::vector<std::unique_ptr<CTerrainType>> m_TerrainTypes;
    std::array<const CTerrainColorGroup*, 256> m_Palette = {};
    std::vector<std::unique_ptr<CTerrainColorGroup>> m_ColorGroups;
    std::vector<int32_t> m_ForestIndices;
    std::vector<int32_t> m_MajorRivers;
    std::vector<int32_t> m_Externals;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    std::vector<std::pair<CString, float>> m_SizeDefines;
    bool m_IgnoreHeight = false;
    bool m_StraitsCalculated = false;
    bool m_MapObjectsLinked = false;
    bool m_NavalDistancesReady = false;
    bool m_LoadingDataReleased = false;
};
