// CGraphicalMap: the 3D presentation of the map for the graphics object, with its post effects.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"

class CGraphics;

// Made once by the start-up; drawing it comes with the map view.
class CGraphicalMap
{
public:
    explicit CGraphicalMap(CGraphics& graphics);

    CGraphics& GetGraphics() const { return m_Graphics; }
    // The effect files the map's frames run after the scene, in order.
    const std::vector<CString>& GetPostEffects() const { return m_PostEffects; }

private:
    CGraphics& m_Graphics;
    std::vector<CString> m_PostEffects;
};
