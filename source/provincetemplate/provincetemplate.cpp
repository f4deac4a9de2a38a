// CProvinceTemplate: names, centre, neighbour analysis and the positions block of a province id.
#include "source/provincetemplate/provincetemplate.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/terrain/terraintype.h"
#include "source/title/landedtitle.h"

namespace {

// Neighbouring pixels in the order the border scan tests them.
constexpr int32_t BorderSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};

float RoundToTenth(float value)
{
    return std::floor(value * 10.0f + 0.5f) / 10.0f;
}

// Bresenham's line from (x0, y0) to (x1, y1), both ends included.
template <class Visit>
void RasterizeLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit&& visit)
{
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t sx = x0 < x1 ? 1 : -1;
    const int32_t sy = y0 < y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        visit(x0, y0);
        if (x0 == x1 && y0 == y1)
            return;
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void WritePosition(CScriptWriter& writer, int32_t key, CMapPoint& position)
{
    position.Set(RoundToTenth(position.GetX()), RoundToTenth(position.GetY()));
    writer.WriteKey(key);
    position.Write(writer);
}

void WriteFloatValue(CScriptWriter& writer, int32_t key, float value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.3f", double(value));
    writer.WriteKey(key);
    writer.WriteValueToken(CToken(TOKEN_STRING, CString(text)));
    writer.WriteToken(TOKEN_NEWLINE);
}

}  // namespace

CProvinceTemplate::CProvinceTemplate(uint16_t id, uint32_t colour, const CString& definitionName)
    : m_DefinitionName(definitionName), m_Id(id), m_Climate(KW_temperate), m_Colour(colour)
{
    if (const CMap* map = CMap::AccessInstance()) {
        m_Land = !map->IsSeaZone(id);
        m_MajorRiver = map->IsMajorRiver(id);
        m_External = map->IsExternal(id);
    }
    UpdateName();
}

bool CProvinceTemplate::UpdateName()
{
    const CString key = "PROV" + ToString(int32_t(m_Id));
    const CString old = m_Name;
    if (m_Id == 0) {
        m_Name = LocalizeKnownKey("ANY_ALL");
    } else {
        m_Name = LocalizeKnownKey(key);
        if (!HasLocalization(key))
            LOG_LINE(LOG_ERROR) << "No name defined in loc for province: " << key << std::endl;
    }
    return m_Name != old;
}

void CProvinceTemplate::CalcOrigin()
{
    m_OriginX = 0;
    m_OriginY = 0;
    if (!m_Pixels.empty()) {
        int32_t minX = m_Pixels.front().x;
        int32_t minY = m_Pixels.front().y;
        int64_t sumX = 0;
        int64_t sumY = 0;
        for (const SProvincePixel& pixel : m_Pixels) {
            minX = std::min<int32_t>(minX, pixel.x);
            minY = std::min<int32_t>(minY, pixel.y);
            sumX += pixel.x;
            sumY += pixel.y;
        }
        const int64_t count = int64_t(m_Pixels.size());
        m_MinX = int16_t(minX);
        m_MinY = int16_t(minY);
        m_OriginX = int16_t(sumX / count);
        m_OriginY = int16_t(sumY / count);
        for (SProvincePixel& pixel : m_Pixels) {
            pixel.x = int16_t(pixel.x - minX);
            pixel.y = int16_t(pixel.y - minY);
        }
    }
    if (m_OriginX == 0 || m_OriginY == 0) {
        LOG_LINE(LOG_GRAPHICS) << "Province " << int32_t(m_Id) << " has invalid origin" << std::endl;
        m_OriginX = 1;
        m_OriginY = 1;
    }
    m_DefaultX = m_OriginX;
    m_DefaultY = m_OriginY;
    const float x = float(m_DefaultX);
    const float y = float(m_DefaultY);
    m_CityPosition.Set(x, y);
    m_PortPosition.Set(x, y);
    m_ThirdPosition.Set(x, y);
    m_SiegePosition.Set(x, y);
    m_ManufactoryPosition.Set(x, y);
    m_TextPosition.Set(x, y - 2.0f);
}

bool CProvinceTemplate::IsLake() const
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr || m_Land)
        return false;
    for (const CProvinceAdjacency& adjacency : m_Adjacencies) {
        const CProvinceTemplate* neighbour = map->GetTemplate(adjacency.neighbour);
        if (neighbour != nullptr && !neighbour->IsLand())
            return false;
    }
    return true;
}

bool CProvinceTemplate::HasNoLandNeighbour() const
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr)
        return true;
    if (!m_Land)
        return false;
    for (const CProvinceAdjacency& adjacency : m_Adjacencies) {
        const CProvinceTemplate* neighbour = map->GetTemplate(adjacency.neighbour);
        if (adjacency.kind != ADJACENCY_SEA && neighbour != nullptr && neighbour->IsLand())
            return false;
    }
    return true;
}

bool CProvinceTemplate::HasAdjacency(int32_t neighbour) const
{
    return GetAdjacencyIndex(neighbour) >= 0;
}

int32_t CProvinceTemplate::GetAdjacencyIndex(int32_t neighbour) const
{
    for (size_t i = 0; i < m_Adjacencies.size(); ++i) {
        if (m_Adjacencies[i].neighbour == neighbour)
            return int32_t(i);
    }
    return -1;
}

void CProvinceTemplate::AnalyseBorders()
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr)
        return;
    for (CProvinceAdjacency& adjacency : m_Adjacencies) {
        const CProvinceTemplate* neighbour = map->GetTemplate(adjacency.neighbour);
        if (neighbour == nullptr || neighbour->IsLake())
            continue;
        const bool bothLand = m_Land && neighbour->IsLand();
        bool lineInside = true;
        RasterizeLine(m_OriginX, m_OriginY, neighbour->m_OriginX, neighbour->m_OriginY, [&](int32_t x, int32_t y) {
            if (const CTerrainType* terrain = map->GetTerrainTypeAt(x, y))
                adjacency.terrainWeight += terrain->GetMovementCost().GetRaw();
            const int32_t river = map->GetRiverValue(x, y);
            if (river < 254 && adjacency.kind == ADJACENCY_BORDER && bothLand)
                adjacency.kind = ADJACENCY_RIVER;
            const int32_t id = map->GetProvinceIndex(x, y);
            if (id != int32_t(m_Id) && id != adjacency.neighbour)
                lineInside = false;
        });
        // A border point is searched only between two provinces of one kind, and not for a land border
        // whose centre line stays inside the two provinces.
        const bool scan = !((m_Land || neighbour->IsLand()) && lineInside);
        int16_t x = -1;
        int16_t y = -1;
        if (scan && m_Land == neighbour->IsLand() && !FindBorderPoint(adjacency.neighbour, x, y)) {
            x = -1;
            y = -1;
        }
        adjacency.borderX = x;
        adjacency.borderY = y;
    }
}

bool CProvinceTemplate::FindBorderPoint(int32_t neighbour, int16_t& borderX, int16_t& borderY) const
{
    const CMap* map = CMap::AccessInstance();
    struct SCluster
    {
        std::vector<SProvincePixel> pixels;
    };
    std::vector<SCluster> clusters;
    for (const SProvincePixel& relative : m_Pixels) {
        const int32_t x = relative.x + m_MinX;
        const int32_t y = relative.y + m_MinY;
        bool touches = false;
        for (const auto& step : BorderSteps) {
            const int32_t nx = x + step[0];
            const int32_t ny = y + step[1];
            if (nx >= 0 && ny >= 0 && nx < map->GetWidth() && ny < map->GetHeight() &&
                map->GetProvinceIndex(nx, ny) == neighbour) {
                touches = true;
                break;
            }
        }
        if (!touches)
            continue;
        const SProvincePixel pixel{int16_t(x), int16_t(y)};
        auto near = [&pixel](const SCluster& cluster) {
            for (const SProvincePixel& other : cluster.pixels) {
                if (std::abs(other.x - pixel.x) <= 1 && std::abs(other.y - pixel.y) <= 1)
                    return true;
            }
            return false;
        };
        size_t joined = clusters.size();
        for (size_t i = 0; i < clusters.size(); ++i) {
            if (!near(clusters[i]))
                continue;
            if (joined == clusters.size()) {
                joined = i;
                clusters[i].pixels.push_back(pixel);
            } else {
                // A pixel close to several clusters joins them into the first.
                std::vector<SProvincePixel>& into = clusters[joined].pixels;
                into.insert(into.end(), clusters[i].pixels.begin(), clusters[i].pixels.end());
                clusters.erase(clusters.begin() + std::ptrdiff_t(i));
                --i;
            }
        }
        if (joined == clusters.size())
            clusters.push_back({{pixel}});
    }
    const SCluster* largest = nullptr;
    for (const SCluster& cluster : clusters) {
        if (largest == nullptr || cluster.pixels.size() > largest->pixels.size())
            largest = &cluster;
    }
    if (largest == nullptr)
        return false;
    int64_t sumX = 0;
    int64_t sumY = 0;
    for (const SProvincePixel& pixel : largest->pixels) {
        sumX += pixel.x;
        sumY += pixel.y;
    }
    const int64_t count = int64_t(largest->pixels.size());
    borderX = int16_t(sumX / count);
    borderY = int16_t(sumY / count);
    return true;
}

void CProvinceTemplate::ReleasePixels()
{
    std::vector<SProvincePixel>().swap(m_Pixels);
}

void CProvinceTemplate::SetBoundingBox(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_BoundingBox[0] = x;
    m_BoundingBox[1] = y;
    m_BoundingBox[2] = width;
    m_BoundingBox[3] = height;
}

void CProvinceTemplate::SetLineFitSums(const int64_t sums[6])
{
    for (int32_t i = 0; i < 6; ++i)
        m_LineFitSums[i] = sums[i];
}

CLandedTitle& CProvinceTemplate::GetCountyTitle() const
{
    return m_CountyTitle != nullptr ? *m_CountyTitle : GetNullTitle();
}

bool CProvinceTemplate::Write(CScriptWriter& writer) const
{
    auto differs = [this](const CMapPoint& position) {
        return int32_t(position.GetX()) != m_DefaultX || int32_t(position.GetY()) != m_DefaultY;
    };
    const bool city = m_Land && (differs(m_CityPosition) || m_CityNudge != 0.0f);
    const bool port = m_Land && m_Coastal && differs(m_PortPosition);
    const bool third = m_Land && (differs(m_ThirdPosition) || m_ThirdValue != 0.0f);
    const bool manufactory = m_Land && (differs(m_ManufactoryPosition) || m_ManufactoryNudge != 0.0f);
    const bool siege = differs(m_SiegePosition) || m_SiegeNudge != 0.0f;
    const bool text = m_TextPosition.GetX() != float(m_DefaultX) || m_TextPosition.GetY() != float(m_DefaultY) - 2.0f;
    if (!city && !port && !third && !manufactory && !text && !siege && m_TextRotation == 0.0f)
        return true;
    writer.WriteValueToken(CToken(TOKEN_STRING, "#" + m_Name + "\n" + ToString(int32_t(m_Id)) + " = "));
    writer.BeginBlock(false);
    if (city) {
        WritePosition(writer, KW_city, m_CityPosition);
        if (m_CityNudge != 0.0f)
            WriteFloatValue(writer, KW_city_nudge, m_CityNudge);
    }
    if (port) {
        WritePosition(writer, KW_port, m_PortPosition);
        WriteFloatValue(writer, KW_port_rotation, m_PortRotation);
    }
    if (siege) {
        WritePosition(writer, KW_siege, m_SiegePosition);
        if (m_SiegeNudge != 0.0f)
            WriteFloatValue(writer, KW_siege_nudge, m_SiegeNudge);
    }
    if (manufactory) {
        WritePosition(writer, KW_manufactory, m_ManufactoryPosition);
        if (m_ManufactoryNudge != 0.0f)
            WriteFloatValue(writer, KW_manufactory_nudge, m_ManufactoryNudge);
    }
    if (text)
        WritePosition(writer, KW_text_position, m_TextPosition);
    if (m_TextRotation != 0.0f)
        WriteFloatValue(writer, KW_text_rotation, m_TextRotation);
    if (m_TextScale != 0.0f)
        WriteFloatValue(writer, KW_text_scale, m_TextScale);
    writer.EndBlock(true);
    writer.WriteToken(TOKEN_NEWLINE);
    return true;
}
