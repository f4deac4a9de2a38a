// CMap: default.map, the definitions, the map bitmaps, the province index map and the creation of the
// templates and provinces.
#include "source/map/map.h"

#include <algorithm>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/highperformanceclock.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/fieldreader.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/terrain/terraincolorgroup.h"
#include "source/terrain/terraintype.h"
#include "source/title/landedtitle.h"
#include "source/velta_bitmap/bitmap.h"

namespace {

CInstanceHolder<CMap> MapHolder;

// The keys of default.map whose value is a file of the map folder.
constexpr int32_t FileKeys[] = {
    KW_definitions,         KW_provinces,          KW_positions,       KW_terrain,   KW_rivers,
    KW_heightmap,           KW_terrain_definition, KW_tree_definition, KW_continent, KW_region,
    KW_geographical_region, KW_adjacencies,        KW_climate,         KW_seasons,   KW_static};

bool IsFileKey(int32_t key)
{
    return std::find(std::begin(FileKeys), std::end(FileKeys), key) != std::end(FileKeys);
}

int32_t ColourBucket(int32_t red, int32_t green, int32_t blue)
{
    return (red + green + blue) % CMap::ColourBucketCount;
}

[[noreturn]] void RefuseMapFile(const CString& path, const CString& reason)
{
    const CString message = "Could not load map file " + path + ": " + reason;
    LOG_LINE(LOG_ERROR) << message << std::endl;
    THROW_FILE_EXCEPTION(message);
}

double Seconds(CHighPerformanceClock& clock)
{
    const double seconds = clock.GetTime();
    clock.Reset();
    clock.Start();
    return seconds;
}

}  // namespace

CMap& CMap::Instance()
{
    return MapHolder.GetOrCreate([] { return new CMap; });
}

CMap* CMap::AccessInstance()
{
    return MapHolder.Get();
}

void CMap::Destroy()
{
    MapHolder.Install(nullptr);
}

CMap::CMap() = default;

CMap::~CMap()
{
    if (MapHolder.Get() == this)
        MapHolder.TakeOut();
    // The provinces let go of their templates as they go: before the templates.
    m_Provinces.clear();
}

CString CMap::GetMapFilePath(const CString& fileName)
{
    if (!CVirtualFileSystem::IsSafeRelativePath(fileName, false))
        return CString();
    const CDirectorySettings* settings = CDirectorySettings::Instance();
    if (settings == nullptr)
        return "map/" + fileName;
    const CString base = settings->GetBasePath(FOLDER_MAP) + "/" + fileName;
    switch (settings->GetMode(FOLDER_MAP)) {
    case FOLDER_MODE_REPLACE:
        return settings->GetModPath(FOLDER_MAP) + "/" + fileName;
    case FOLDER_MODE_EXTEND: {
        const CString mod = settings->GetModPath(FOLDER_MAP) + "/" + fileName;
        return CVirtualFileSystem::Exists(mod) ? mod : base;
    }
    default:
        return base;
    }
}

void CMap::ClearTables()
{
    for (std::vector<int32_t>& bucket : m_ColourBuckets)
        bucket.clear();
    m_IndexMap.clear();
    m_FilePaths.clear();
    m_ProvinceBitmap.reset();
    m_TerrainBitmap.reset();
    m_TopologyBitmap.reset();
    m_RiverBitmap.reset();
    m_TreeBitmap.reset();
    m_DefinitionColours.clear();
    m_DefinitionNames.clear();
    m_SeaZoneRanges.clear();
    m_MaxProvinces = 0;
    m_Provinces.clear();
    m_Templates.clear();
    m_TerrainCount = 0;
    m_TerrainTypes.clear();
    m_Palette = {};
    m_ColorGroups.clear();
    m_ForestIndices.clear();
    m_MajorRivers.clear();
    m_Externals.clear();
    m_Width = 0;
    m_Height = 0;
}

void CMap::Load(CGraphics* graphics)
{
    m_Graphics = graphics;
    ClearTables();
    const CString path = GetMapFilePath(DefaultMapFile);
    CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
    Read(parser);
}

const CString& CMap::GetFilePath(int32_t key) const
{
    static const CString empty;
    for (const auto& [fileKey, path] : m_FilePaths) {
        if (fileKey == key)
            return path;
    }
    return empty;
}

void CMap::ReadFilePath(CParser& parser, int32_t key)
{
    CString name;
    parser.ReadString(name);
    CString path = GetMapFilePath(name);
    if (path.empty() && !name.empty())
        LOG_LINE(LOG_ERROR) << "Map file name '" << name << "' in mapfile leaves the map folder" << std::endl;
    for (auto& [fileKey, kept] : m_FilePaths) {
        if (fileKey == key) {
            kept = path;
            return;
        }
    }
    m_FilePaths.emplace_back(key, path);
}

void CMap::ReadSeaZones(CParser& parser)
{
    std::vector<int32_t> ids;
    if (!parser.ReadIntList(ids))
        return;
    if (ids.empty()) {
        LOG_LINE(LOG_ERROR) << "Empty sea_zones block in mapfile" << std::endl;
        return;
    }
    m_SeaZoneRanges.emplace_back(ids.front(), ids.back());
}

int32_t CMap::ReadMember(CParser& parser, int32_t key)
{
    if (IsFileKey(key)) {
        ReadFilePath(parser, key);
        return parser.SkipValue();
    }
    switch (key) {
    case KW_max_provinces: {
        int32_t count = 0;
        if (!parser.ReadInt(count))
            break;
        // Refused before anything is built for it: province ids are signed 16-bit in the index map.
        if (count > MaxProvinceCount)
            RefuseMapFile(parser.GetFileName(),
                          "max_provinces " + ToString(count) + " is above " + ToString(MaxProvinceCount));
        if (count < 0)
            parser.ReportMalformed();
        else
            m_MaxProvinces = count;
        break;
    }
    case KW_sea_zones:
        ReadSeaZones(parser);
        return 1;
    case KW_major_rivers:
        parser.ReadIntList(m_MajorRivers);
        return 1;
    case KW_externals:
        parser.ReadIntList(m_Externals);
        return 1;
    case KW_tree:
        parser.ReadIntList(m_ForestIndices);
        return 1;
    // Ocean regions come with the map's regions; sea_starts is accepted and ignored.
    case KW_ocean_region:
    case KW_sea_starts:
        break;
    default:
        LOG_LINE(LOG_ERROR) << "Unknown field '" << parser.GetTokenText() << "' in mapfile" << std::endl;
        break;
    }
    return parser.SkipValue();
}

int32_t CMap::AfterRead()
{
    GenerateMapTables();
    return 1;
}

void CMap::GenerateMapTables()
{
    CHighPerformanceClock clock;
    clock.Start();
    ReadDefinitions();
    LoadProvinceBitmap();
    BuildProvinceIndexMap();
    LoadRiverBitmap();
    ReadTerrainDefinitions();
    LoadTerrainBitmap();
    LoadTopologyBitmap();
    LoadTreeBitmap();
    CreateTemplatesAndProvinces();
    LOG_LINE(LOG_TIMING) << "It takes <" << Seconds(clock) << "> seconds to generate map tables." << std::endl;
    CalcBoundingBoxes();
    LOG_LINE(LOG_TIMING) << "It takes <" << Seconds(clock) << "> seconds to generate bounding boxes." << std::endl;
    CalcProvinceNameWeights();
    LOG_LINE(LOG_TIMING) << "It takes <" << Seconds(clock) << "> seconds to generate province name weights."
                         << std::endl;
    BuildPixelAdjacencies();
    for (const std::unique_ptr<CProvinceTemplate>& provinceTemplate : m_Templates)
        provinceTemplate->CalcOrigin();
    // The terrain step needs every origin; it runs here on the map's own loading thread, since loading
    // tasks are handed out by the main thread only.
    AssignTerrain();
}

void CMap::ReadDefinitions()
{
    const CString& path = GetFilePath(KW_definitions);
    ReadDefinitions(new CVFSFile(path, FILE_MODE_TEXT));
}

void CMap::ReadDefinitions(CFile* file, int32_t maxProvinces)
{
    m_MaxProvinces = std::clamp(maxProvinces, 0, MaxProvinceCount);
    ReadDefinitions(file);
}

void CMap::ReadDefinitions(CFile* file)
{
    CFieldReader reader(file);
    const size_t count = size_t(m_MaxProvinces) + 1;
    m_DefinitionColours.assign(count, 0);
    m_DefinitionNames.assign(count, CString());
    for (std::vector<int32_t>& bucket : m_ColourBuckets)
        bucket.clear();
    static constexpr int32_t FieldCount = 5;
    for (int32_t line = 1; line <= m_MaxProvinces; ++line) {
        CString fields[FieldCount];
        int32_t read = 0;
        bool more = true;
        bool lineEnded = false;
        while (read < FieldCount && more && !lineEnded) {
            more = reader.ReadField(fields[read]);
            lineEnded = reader.EndedLine();
            // The end of the file leaves a NUL behind the last field.
            if (!more && !fields[read].empty() && fields[read].back() == '\0')
                fields[read].pop_back();
            if (more || !fields[read].empty())
                ++read;
        }
        if (read == 0 && !more)
            break;
        if (read < FieldCount) {
            // A short line is not read into the next one.
            LOG_LINE(LOG_ERROR) << "Definitions line " << line << " has fewer than " << FieldCount << " fields"
                                << std::endl;
            if (!more)
                break;
            continue;
        }
        if (more && !lineEnded)
            more = reader.SkipLine();
        CString& name = fields[4];
        if (!name.empty() && name.back() == '\r')
            name.pop_back();
        // A header line reads as id 0.
        const int32_t id = ScanDecimal(fields[0].c_str());
        const int32_t red = ScanDecimal(fields[1].c_str());
        const int32_t green = ScanDecimal(fields[2].c_str());
        const int32_t blue = ScanDecimal(fields[3].c_str());
        if (id >= 0 && id < m_MaxProvinces) {
            if (red < 0 || red > 255 || green < 0 || green > 255 || blue < 0 || blue > 255) {
                LOG_LINE(LOG_ERROR) << "Definitions line " << line << " gives province " << id
                                    << " a colour outside 0 to 255" << std::endl;
            } else {
                m_DefinitionColours[size_t(id)] = (red << 16) + (green << 8) + blue;
                m_DefinitionNames[size_t(id)] = name;
                m_ColourBuckets[size_t(ColourBucket(red, green, blue))].push_back(id);
            }
        }
        if (!more)
            break;
    }
}

int32_t CMap::GetDefinitionColour(int32_t id) const
{
    return id >= 0 && size_t(id) < m_DefinitionColours.size() ? m_DefinitionColours[size_t(id)] : 0;
}

CString CMap::GetDefinitionName(int32_t id) const
{
    return id >= 0 && size_t(id) < m_DefinitionNames.size() ? m_DefinitionNames[size_t(id)] : CString();
}

template <class Check>
std::unique_ptr<CBitmap> CMap::ReadBitmap(int32_t key, const char* what, Check&& check)
{
    const CString& path = GetFilePath(key);
    if (path.empty())
        RefuseMapFile(CString(what), "default.map names no file for it");
    CByteBuffer bytes;
    CVirtualFileSystem::ReadWholeFile(path, bytes);
    return ParseBitmap(bytes.GetData(), size_t(bytes.GetLength()), path, check);
}

template <class Check>
std::unique_ptr<CBitmap> CMap::ParseBitmap(const uint8_t* data, size_t size, const CString& path, Check&& check)
{
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->ReadHeader(data, size))
        RefuseMapFile(path, bitmap->GetError());
    check(*bitmap, path);
    if (!bitmap->Read(data, size))
        RefuseMapFile(path, bitmap->GetError());
    return bitmap;
}

namespace {

// The provinces bitmap: 24 bits wanted, and a size the index map and the templates can hold.
void CheckProvinceBitmap(const CBitmap& bitmap, const CString& path)
{
    if (bitmap.GetBitDepth() != 24)
        LOG_LINE(LOG_ERROR) << "Invalid bit depth for province map! Should be 24!" << std::endl;
    if (bitmap.GetWidth() > CMap::MaxMapSize || bitmap.GetHeight() > CMap::MaxMapSize)
        RefuseMapFile(path, "the map is " + ToString(bitmap.GetWidth()) + " x " + ToString(bitmap.GetHeight()) +
                                " pixels, more than " + ToString(CMap::MaxMapSize) + " in a direction");
    if (bitmap.GetWidth() % CMap::SizeStep != 0 || bitmap.GetHeight() % CMap::SizeStep != 0)
        RefuseMapFile(path, "Map width and height must both be factors of " + ToString(CMap::SizeStep));
}

}  // namespace

void CMap::LoadProvinceBitmap()
{
    m_ProvinceBitmap.reset();
    m_ProvinceBitmap = ReadBitmap(KW_provinces, "provinces", CheckProvinceBitmap);
    m_Width = m_ProvinceBitmap->GetWidth();
    m_Height = m_ProvinceBitmap->GetHeight();
}

void CMap::ReadProvinceBitmap(const uint8_t* data, size_t size, const CString& path)
{
    m_ProvinceBitmap.reset();
    m_ProvinceBitmap = ParseBitmap(data, size, path, CheckProvinceBitmap);
    m_Width = m_ProvinceBitmap->GetWidth();
    m_Height = m_ProvinceBitmap->GetHeight();
}

void CMap::BuildProvinceIndexMap()
{
    m_IndexMap.assign(size_t(m_Width) * size_t(m_Height), 0);
    // Only a bitmap of three bytes per pixel holds province colours; another depth gives no province.
    if (m_ProvinceBitmap == nullptr || m_ProvinceBitmap->GetBitDepth() != 24)
        return;
    for (int32_t y = 0; y < m_Height; ++y) {
        const uint8_t* pixel = m_ProvinceBitmap->GetPixel(0, y);
        int16_t* out = &m_IndexMap[size_t(y) * size_t(m_Width)];
        for (int32_t x = 0; x < m_Width; ++x, pixel += 3) {
            const int32_t blue = pixel[0];
            const int32_t green = pixel[1];
            const int32_t red = pixel[2];
            if (red == 255 && green == 255 && blue == 255) {
                out[x] = WhitePixel;
            } else if (red == 0 && green == 0 && blue == 0) {
                out[x] = BlackPixel;
            } else {
                const int32_t colour = (red << 16) + (green << 8) + blue;
                int16_t id = 0;
                for (const int32_t candidate : m_ColourBuckets[size_t(ColourBucket(red, green, blue))]) {
                    if (m_DefinitionColours[size_t(candidate)] == colour) {
                        id = int16_t(candidate);
                        break;
                    }
                }
                out[x] = id;
            }
        }
    }
}

namespace {

// The other map bitmaps hold palette indices; another depth is logged and read as it is.
auto EightBitCheck(const char* message)
{
    return [message](const CBitmap& bitmap, const CString&) {
        if (bitmap.GetBitDepth() != 8)
            LOG_LINE(LOG_ERROR) << message << std::endl;
    };
}

}  // namespace

void CMap::LoadRiverBitmap()
{
    m_RiverBitmap.reset();
    m_RiverBitmap = ReadBitmap(KW_rivers, "rivers", EightBitCheck("Invalid bit depth for river map! Should be 8!"));
}

void CMap::LoadTerrainBitmap()
{
    m_TerrainBitmap.reset();
    m_TerrainBitmap =
        ReadBitmap(KW_terrain, "terrain", EightBitCheck("Invalid bit depth for terrain map! Should be 8!"));
}

void CMap::LoadTopologyBitmap()
{
    m_TopologyBitmap.reset();
    m_TopologyBitmap =
        ReadBitmap(KW_heightmap, "heightmap", EightBitCheck("Invalid bit depth for topology map! Should be 8!"));
}

void CMap::LoadTreeBitmap()
{
    m_TreeBitmap.reset();
    m_TreeBitmap = ReadBitmap(KW_tree_definition, "tree_definition", [](const CBitmap&, const CString&) {});
}

void CMap::CreateTemplatesAndProvinces()
{
    m_Provinces.clear();
    m_Templates.clear();
    m_Templates.reserve(size_t(m_MaxProvinces));
    m_Provinces.reserve(size_t(m_MaxProvinces));
    for (int32_t id = 0; id < m_MaxProvinces; ++id) {
        m_Templates.push_back(std::make_unique<CProvinceTemplate>(uint16_t(id), uint32_t(GetDefinitionColour(id)),
                                                                  GetDefinitionName(id)));
        m_Provinces.push_back(std::make_unique<CProvince>(uint16_t(id), *m_Templates.back()));
    }
    // The religions count their provinces through the program's map, whichever it is when they count.
    ReligionDatabase::Instance().SetProvinceReligionSource(
        [](bool heldLandOnly, const std::function<void(const CReligion&)>& visit) {
            const CMap* map = CMap::AccessInstance();
            if (map == nullptr)
                return;
            for (const std::unique_ptr<CProvince>& province : map->m_Provinces) {
                if (province->GetId() == 0)
                    continue;
                if (heldLandOnly && (!province->IsLand() || map->IsSeaZone(province->GetId()) ||
                                     &province->GetCountyTitle().GetHolder() == &GetNullCharacter()))
                    continue;
                if (province->GetReligion().IsValid())
                    visit(province->GetReligion());
            }
        });
}

bool CMap::IsSeaZone(int32_t id) const
{
    for (const auto& [first, last] : m_SeaZoneRanges) {
        if (id >= first && id <= last)
            return true;
    }
    return false;
}

bool CMap::IsMajorRiver(int32_t id) const
{
    return std::find(m_MajorRivers.begin(), m_MajorRivers.end(), id) != m_MajorRivers.end();
}

bool CMap::IsExternal(int32_t id) const
{
    return std::find(m_Externals.begin(), m_Externals.end(), id) != m_Externals.end();
}

void CMap::ReleaseLoadingData()
{
    m_LoadingDataReleased = true;
    for (const std::unique_ptr<CProvinceTemplate>& provinceTemplate : m_Templates)
        provinceTemplate->ReleasePixels();
}

void CMap::ReleaseBitmaps()
{
    m_ProvinceBitmap.reset();
    m_TerrainBitmap.reset();
}

namespace {

// The smallest power of two, at least 1, not below the whole part of the value.
float PowerOfTwoAbove(float value)
{
    const int64_t whole = int64_t(value);
    int64_t power = 1;
    while (power < whole)
        power *= 2;
    return float(power);
}

}  // namespace

void CMap::SetMapSizeDefines(bool powerOfTwoTextures, int32_t maxTextureSize)
{
    const float width = float(m_Width);
    const float height = float(m_Height);
    m_SizeDefines.clear();
    m_SizeDefines.emplace_back("MAP_SIZE_X", width);
    m_SizeDefines.emplace_back("MAP_SIZE_Y", height);
    const bool oversized = width > float(maxTextureSize) || height > float(maxTextureSize);
    if (powerOfTwoTextures) {
        const float fowX = width * 0.125f;
        const float fowY = height * 0.125f;
        const float x = oversized ? width * 0.5f : width;
        const float y = oversized ? height * 0.5f : height;
        m_SizeDefines.emplace_back("FOW_POW2_X", fowX / PowerOfTwoAbove(fowX));
        m_SizeDefines.emplace_back("FOW_POW2_Y", fowY / PowerOfTwoAbove(fowY));
        m_SizeDefines.emplace_back("MAP_POW2_X", x / PowerOfTwoAbove(x));
        m_SizeDefines.emplace_back("MAP_POW2_Y", y / PowerOfTwoAbove(y));
    } else {
        for (const char* name : {"MAP_POW2_X", "MAP_POW2_Y", "FOW_POW2_X", "FOW_POW2_Y"})
            m_SizeDefines.emplace_back(name, 1.0f);
    }
    m_IgnoreHeight = oversized;
}

float CMap::GetSizeDefine(const CString& name) const
{
    for (const auto& [key, value] : m_SizeDefines) {
        if (key == name)
            return value;
    }
    return 0.0f;
}
