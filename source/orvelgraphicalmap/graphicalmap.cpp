// CGraphicalMap: its post effects.
#include "source/orvelgraphicalmap/graphicalmap.h"

CGraphicalMap::CGraphicalMap(CGraphics& graphics)
    : m_Graphics(graphics), m_PostEffects{"gfx/FX/bloom.lua", "gfx/FX/downsample.lua", "gfx/FX/restorescene.lua",
                                          "gfx/FX/mapname.lua"}
{
}
