// CMap: the terrain definition file, the terrain of every province and the coastal marks.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/terrain/terraincolorgroup.h"
#include "source/terrain/terraintype.h"
#include "source/velta_bitmap/bitmap.h"

namespace {

// The top-level statements of the terrain definition file, handed to the map one by one.
class CTerrainDefinitionFile : public CPersistent
{
public:
    explicit CTerrainDefinitionFile(std::function<void(CParser&, int32_t)> onStatement)
        : m_OnStatement(std::move(onStatement))
    {
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        m_OnStatement(parser, key);
        return 1;
    }

private:
    std::function<void(CParser&, int32_t)> m_OnStatement;
};

// The trees-bitmap coordinate of a map coordinate: scaled by thousandths, rounded half away from zero
// and clamped into the bitmap.
int32_t TreeCoordinate(int32_t value, int32_t scale, int32_t size)
{
    const int32_t scaled = int32_t(std::lround(double(value) * double(scale) / 1000.0));
    return std::clamp(scaled, 0, size - 1);
}

}  // namespace

void CMap::ReadTerrainDefinitions()
{
    m_TerrainCount = 0;
    m_TerrainTypes.clear();
    m_ColorGroups.clear();
    m_Palette = {};
    const CString& path = GetFilePath(KW_terrain_definition);
    CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
    CTerrainDefinitionFile file([this](CParser& parser, int32_t key) {
        if (key == KW_terrain) {
            parser.ReadInt(m_TerrainCount);
            parser.SkipValue();
            return;
        }
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportUnexpected();
            return;
        }
        if (key == KW_categories) {
            CTerrainDefinitionFile categories([this](CParser& parser, int32_t) {
                if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                    parser.ReportUnexpected();
                    return;
                }
                auto type = std::make_unique<CTerrainType>(parser.GetTokenText(), int32_t(m_TerrainTypes.size()));
                type->Read(parser);
                m_TerrainTypes.push_back(std::move(type));
            });
            categories.Read(parser);
            return;
        }
        const int32_t index = int32_t(m_ColorGroups.size());
        auto group = std::make_unique<CTerrainColorGroup>(parser.GetTokenText(), index);
        group->Read(parser);
        group->SetTerrainType(FindTerrainType(group->GetTypeKey()));
        const CString& name = group->GetName();
        if (group->GetColorIndices().empty())
            LOG_LINE(LOG_ERROR) << "Terrain <" << name << "> has no colors assigned to it." << std::endl;
        for (const int32_t colour : group->GetColorIndices()) {
            if (colour < 0 || colour >= int32_t(m_Palette.size())) {
                LOG_LINE(LOG_ERROR) << "Terrain <" << name << "> uses index (" << colour
                                    << "), which is no palette index." << std::endl;
                continue;
            }
            if (m_Palette[size_t(colour)] != nullptr)
                LOG_LINE(LOG_ERROR) << "Terrain <" << name << "> attempts to use index (" << colour
                                    << "), which is already used." << std::endl;
            m_Palette[size_t(colour)] = group.get();
        }
        LOG_LINE(LOG_SETUP) << "Terrain #" << index << " name = " << name << " with "
                            << int32_t(group->GetColorIndices().size()) << " colors assigned." << std::endl;
        m_ColorGroups.push_back(std::move(group));
    });
    file.Read(parser);
}

const CTerrainType* CMap::FindTerrainType(const CString& key) const
{
    for (const std::unique_ptr<CTerrainType>& type : m_TerrainTypes) {
        if (type->GetKey() == key)
            return type.get();
    }
    return nullptr;
}

const CTerrainColorGroup* CMap::FindTerrainColorGroupByType(const CString& key) const
{
    for (const CTerrainColorGroup* group : m_Palette) {
        if (group != nullptr && group->GetTerrainType() != nullptr && group->GetTerrainType()->GetKey() == key)
            return group;
    }
    return nullptr;
}

const CTerrainColorGroup* CMap::GetColorGroupOfIndex(int32_t index) const
{
    return index >= 0 && size_t(index) < m_Palette.size() ? m_Palette[size_t(index)] : nullptr;
}

const CTerrainType* CMap::GetTerrainTypeAt(int32_t x, int32_t y) const
{
    const int32_t index = m_TerrainBitmap != nullptr ? m_TerrainBitmap->GetValue(x, y) : 0;
    const CTerrainColorGroup* group = GetColorGroupOfIndex(index);
    return group != nullptr ? group->GetTerrainType() : nullptr;
}

int32_t CMap::GetRiverValue(int32_t x, int32_t y) const
{
    if (m_RiverBitmap == nullptr)
        return -1;
    if (x < 0 || y < 0 || x >= m_RiverBitmap->GetWidth() || y >= m_RiverBitmap->GetHeight())
        return 255;
    return m_RiverBitmap->GetValue(x, y);
}

int32_t CMap::AssignTerrainOf(int32_t id, const CTerrainColorGroup* forest, int32_t scaleX, int32_t scaleY) const
{
    const CProvinceTemplate& provinceTemplate = *m_Templates[size_t(id)];
    const int32_t centreX = int32_t(provinceTemplate.GetTextPosition().GetX());
    const int32_t centreY = int32_t(provinceTemplate.GetTextPosition().GetY());
    std::vector<int32_t> counts(m_TerrainTypes.size(), 0);
    bool counted = false;
    const CTerrainType* forestType = forest != nullptr ? forest->GetTerrainType() : nullptr;
    for (int32_t y = centreY - 10; y < centreY + 10; ++y) {
        for (int32_t x = centreX - 10; x < centreX + 10; ++x) {
            if (GetProvinceIndex(x, y) != id)
                continue;
            const CTerrainType* type = nullptr;
            bool isForest = false;
            if (forestType != nullptr && m_TreeBitmap != nullptr && scaleX >= 0 && scaleY >= 0) {
                const int32_t tree = m_TreeBitmap->GetValue(TreeCoordinate(x, scaleX, m_TreeBitmap->GetWidth()),
                                                            TreeCoordinate(y, scaleY, m_TreeBitmap->GetHeight()));
                isForest = std::find(m_ForestIndices.begin(), m_ForestIndices.end(), tree) != m_ForestIndices.end();
            }
            type = isForest ? forestType : GetTerrainTypeAt(x, y);
            if (type != nullptr) {
                ++counts[size_t(type->GetIndex())];
                counted = true;
            }
        }
    }
    if (!counted)
        return -1;
    size_t best = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] > counts[best])
            best = i;
    }
    return int32_t(best);
}

void CMap::AssignTerrain()
{
    const CTerrainColorGroup* forest = FindTerrainColorGroupByType("forest");
    const CTerrainColorGroup* coast = FindTerrainColorGroupByType("coastal_desert");
    const int32_t terrainWidth = m_TerrainBitmap != nullptr ? m_TerrainBitmap->GetWidth() : 0;
    const int32_t terrainHeight = m_TerrainBitmap != nullptr ? m_TerrainBitmap->GetHeight() : 0;
    const int32_t treeWidth = m_TreeBitmap != nullptr ? m_TreeBitmap->GetWidth() : 0;
    const int32_t treeHeight = m_TreeBitmap != nullptr ? m_TreeBitmap->GetHeight() : 0;
    const int32_t scaleX = terrainWidth > 0 ? int32_t(int64_t(treeWidth) * 1000 / terrainWidth) : -1;
    const int32_t scaleY = terrainHeight > 0 ? int32_t(int64_t(treeHeight) * 1000 / terrainHeight) : -1;
    const CTerrainType* firstLandType = nullptr;
    for (const std::unique_ptr<CTerrainType>& type : m_TerrainTypes) {
        if (!type->IsWater()) {
            firstLandType = type.get();
            break;
        }
    }
    for (size_t id = 0; id < m_Templates.size(); ++id) {
        CProvinceTemplate& provinceTemplate = *m_Templates[id];
        const bool land = provinceTemplate.IsLand();
        const CTerrainType* type = nullptr;
        if (coast != nullptr && !land) {
            type = coast->GetTerrainType();
        } else {
            type = GetTerrainTypeAt(provinceTemplate.GetOriginX(), provinceTemplate.GetOriginY());
            if (land && id > 0) {
                const int32_t best = AssignTerrainOf(int32_t(id), forest, scaleX, scaleY);
                if (best >= 0)
                    type = m_TerrainTypes[size_t(best)].get();
            }
        }
        if (land && type != nullptr && type->IsWater() && firstLandType != nullptr)
            type = firstLandType;
        // Movement, combat and supply read a land province's terrain: one that none of the bitmaps gives
        // takes the first land terrain.
        if (land && id > 0 && type == nullptr && firstLandType != nullptr) {
            LOG_LINE(LOG_ERROR) << "Province " << int32_t(id) << " has no terrain in the terrain map; it takes "
                                << firstLandType->GetKey() << std::endl;
            type = firstLandType;
        }
        CProvince& province = *m_Provinces[id];
        province.SetTerrain(type);
        if (provinceTemplate.GetTerrain() == nullptr)
            provinceTemplate.SetTerrain(type);
        provinceTemplate.SetProvince(&province);
    }
    for (size_t id = 1; id < m_Templates.size(); ++id)
        m_Templates[id]->AnalyseBorders();
    MarkCoastalProvinces();
}

void CMap::MarkCoastalProvinces()
{
    for (const std::unique_ptr<CProvinceTemplate>& water : m_Templates) {
        if (water->IsLand() || water->IsLake() || IsMajorRiver(water->GetId()) || water->GetAdjacencies().empty())
            continue;
        bool byLand = false;
        for (const CProvinceAdjacency& adjacency : water->GetAdjacencies()) {
            CProvinceTemplate* neighbour = GetTemplate(adjacency.neighbour);
            if (neighbour != nullptr && neighbour->IsLand()) {
                neighbour->SetCoastal(true);
                byLand = true;
            }
        }
        if (byLand)
            water->SetSeaZoneByLand(true);
    }
}
