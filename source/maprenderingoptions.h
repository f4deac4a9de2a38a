// CMapRenderingOptions: which parts of the map the player has the game draw, kept in the user settings.
#pragma once

#include "korvathlib/persistent/persistent.h"

class CMapRenderingOptions : public CPersistent
{
public:
    // draw_terrain to draw_sky, then draw_bloom (always no), draw_tooltips, draw_hires_terrain and
    // draw_citysprawl.
    void WriteMembers(CScriptWriter& writer) const override;
    // The same keys, yes or no; a bad value is reported and the option keeps its value. Bloom is read and
    // then switched off again: the map never draws it.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    bool m_Terrain = true;
    bool m_Water = true;
    bool m_Borders = true;
    bool m_Trees = true;
    bool m_Rivers = true;
    bool m_PostEffects = true;
    bool m_Sky = true;
    bool m_Bloom = false;
    bool m_Tooltips = true;
    bool m_HighResolutionTerrain = false;
    bool m_CitySprawl = true;
};
