// CMap: the program's map, its province count and its start-up steps.
#include "source/map/map.h"

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/scriptfolder.h"

namespace {
CInstanceHolder<CMap> MapHolder;
constexpr int32_t KEYWORD_MAX_PROVINCES = KW_max_provinces;
// Province ids are 16 bits wide.
constexpr int32_t MaxProvinces = 65535;

// default.map: max_provinces; its other keys are the map reader's.
class CDefaultMapFile : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KEYWORD_MAX_PROVINCES) {
            parser.SkipValue();
            return 0;
        }
        int32_t count = 0;
        if (parser.ReadInt(count) && (count < 0 || count > MaxProvinces))
            parser.ReportMalformed();
        else
            m_ProvinceCount = count;
        return 0;
    }

    int32_t m_ProvinceCount = 0;
};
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

void CMap::Load(CGraphics*)
{
    m_ProvinceCount = 0;
    if (!CVirtualFileSystem::Exists(DefaultMapFile))
        return;
    ReadScriptFile(DefaultMapFile, [this](CParser& parser) {
        CDefaultMapFile file;
        file.Read(parser);
        m_ProvinceCount = file.m_ProvinceCount;
    });
}

void CMap::LinkMapObjects()
{
    m_MapObjectsLinked = true;
}
