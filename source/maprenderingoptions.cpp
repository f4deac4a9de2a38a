// CMapRenderingOptions: the drawing options' keys.
#include "source/maprenderingoptions.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

enum EMapRenderingKeyword : int32_t
{
    KEY_draw_terrain = 11496,
    KEY_draw_water = 11497,
    KEY_draw_borders = 11498,
    KEY_draw_trees = 11499,
    KEY_draw_rivers = 11500,
    KEY_draw_postfx = 11501,
    KEY_draw_sky = 11502,
    KEY_draw_bloom = 11503,
    KEY_draw_tooltips = 11509,
    KEY_draw_hires_terrain = 11519,
    KEY_draw_citysprawl = 11523,
};

struct SMapRenderingOption
{
    int32_t key;
    bool CMapRenderingOptions::*field;
};

// In writing order.
constexpr SMapRenderingOption MapRenderingOptionTable[] = {
    {KEY_draw_terrain, &CMapRenderingOptions::m_Terrain},
    {KEY_draw_water, &CMapRenderingOptions::m_Water},
    {KEY_draw_borders, &CMapRenderingOptions::m_Borders},
    {KEY_draw_trees, &CMapRenderingOptions::m_Trees},
    {KEY_draw_rivers, &CMapRenderingOptions::m_Rivers},
    {KEY_draw_postfx, &CMapRenderingOptions::m_PostEffects},
    {KEY_draw_sky, &CMapRenderingOptions::m_Sky},
    {KEY_draw_bloom, &CMapRenderingOptions::m_Bloom},
    {KEY_draw_tooltips, &CMapRenderingOptions::m_Tooltips},
    {KEY_draw_hires_terrain, &CMapRenderingOptions::m_HighResolutionTerrain},
    {KEY_draw_citysprawl, &CMapRenderingOptions::m_CitySprawl},
};

}  // namespace

void CMapRenderingOptions::WriteMembers(CScriptWriter& writer) const
{
    for (const SMapRenderingOption& option : MapRenderingOptionTable)
        writer.WriteBool(option.key, option.key == KEY_draw_bloom ? false : this->*option.field);
}

int32_t CMapRenderingOptions::ReadMember(CParser& parser, int32_t key)
{
    for (const SMapRenderingOption& option : MapRenderingOptionTable) {
        if (option.key != key)
            continue;
        parser.ReadBool(this->*option.field);
        m_Bloom = false;
        return parser.SkipValue();
    }
    return CPersistent::ReadMember(parser, key);
}
