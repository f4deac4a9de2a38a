// CMap: the world map of the map folder: its provinces and the work the start-up does on it.
#pragma once

#include <cstdint>

class CGraphics;

// Loaded by its loading task, then read; each step below runs on one thread at a time.
class CMap
{
public:
    static constexpr const char* DefaultMapFile = "map/default.map";

    // The map, created when there is none.
    static CMap& Instance();
    // Null when there is none.
    static CMap* AccessInstance();
    static void Destroy();

    // Reads the province count (max_provinces) of map/default.map; a map folder without the file gives a
    // map without provinces. The bitmaps, adjacencies and regions come with the map's own reader.
    void Load(CGraphics* graphics);
    int32_t GetProvinceCount() const { return m_ProvinceCount; }

    // The straits between provinces, found once the map is read.
    void PrecalculateStraits() { m_StraitsCalculated = true; }
    bool AreStraitsCalculated() const { return m_StraitsCalculated; }
    // Links the map objects to the provinces they cover; once per map, later calls change nothing.
    void LinkMapObjects();
    bool AreMapObjectsLinked() const { return m_MapObjectsLinked; }
    // The sea-zone distance table of the graphical map.
    void InitNavalDistances() { m_NavalDistancesReady = true; }
    bool AreNavalDistancesReady() const { return m_NavalDistancesReady; }
    // Frees what only loading needed.
    void ReleaseLoadingData() { m_LoadingDataReleased = true; }
    bool IsLoadingDataReleased() const { return m_LoadingDataReleased; }

private:
    int32_t m_ProvinceCount = 0;
    bool m_StraitsCalculated = false;
    bool m_MapObjectsLinked = false;
    bool m_NavalDistancesReady = false;
    bool m_LoadingDataReleased = false;
};
