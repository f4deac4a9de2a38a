// CMapRenderingOptions: the drawing options' keys.
#include "source/maprenderingoptions.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

struct SMapRenderingOption
{
    int32_t key;
    bool CMapRenderingOptions::*field;
};

// In writing order.
constexpr SMapRenderingOption MapRenderingOptionTable[] = {
    {KW_draw_terrain, &CMapRenderingOptions::m_Terrain},
    {KW_draw_water, &CMapRenderingOptions::m_Water},
    {KW_draw_borders, &CMapRenderingOptions::m_Borders},
    {KW_draw_trees, &CMapRenderingOptions::m_Trees},
    {KW_draw_rivers, &CMapRenderingOptions::m_Rivers},
    {KW_draw_postfx, &CMapRenderingOptions::m_PostEffects},
    {KW_draw_sky, &CMapRenderingOptions::m_Sky},
    {KW_draw_bloom, &CMapRenderingOptions::m_Bloom},
    {KW_draw_tooltips, &CMapRenderingOptions::m_Tooltips},
    {KW_draw_hires_terrain, &CMapRenderingOptions::m_HighResolutionTerrain},
    {KW_draw_citysprawl, &CMapRenderingOptions::m_CitySprawl},
};

}  // namespace

void CMapRenderingOptions::WriteMembers(CScriptWriter& writer) const
{
    for (const SMapRenderingOption& option : MapRenderingOptionTable)
        writer.WriteBool(option.key, option.key == KW_draw_bloom ? false : this->*option.field);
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
