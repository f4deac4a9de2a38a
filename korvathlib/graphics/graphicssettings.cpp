// CGraphicsSettings: defaults, reading and writing of the graphics block and its value limits.
#include "korvathlib/graphics/graphicssettings.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

enum EGraphicsKeyword : int32_t
{
    GRAPHICS_SIZE = 47,
    GRAPHICS_FULL_SCREEN = 48,
    GRAPHICS_REFRESH_RATE = 96,
    GRAPHICS_FIRST_RUN = 97,
    GRAPHICS_USER_ANISOTROPY = 98,
    GRAPHICS_SHADOWS = 99,
    GRAPHICS_ANTI_ALIAS_GEOMETRY = 111,
    GRAPHICS_DYNAMIC_LIGHTS = 113,
    GRAPHICS_GAMMA = 118,
    GRAPHICS_VSYNC = 286,
    GRAPHICS_DEBUG_MONITOR = 287,
    GRAPHICS_ADAPTER = 342,
    GRAPHICS_MULTISAMPLING = 355,
    GRAPHICS_ANISOTROPIC_FILTERING_OLD = 356,
    GRAPHICS_SHADOW_SIZE = 361,
    GRAPHICS_ANISOTROPIC_FILTERING = 388,
    GRAPHICS_MULTI_SAMPLING = 389,
    GRAPHICS_BORDERLESS = 485,
    GRAPHICS_OVERRIDE_RESOLUTION_SAFETY = 511,
    GRAPHICS_GUI_SCALE = 526,
    GRAPHICS_GUI_SCALE_MIN = 527,
    GRAPHICS_GUI_SCALE_MAX = 528,
    GRAPHICS_GUI_SCALE_FONT_REPLACEMENT = 529,
};

// Shadow maps between these sizes, in texels.
constexpr int32_t SmallestShadowSize = 256;
constexpr int32_t LargestShadowSize = 4096;

}  // namespace

CGraphicsSettings::CGraphicsSettings()
{
    LimitSize();
}

void CGraphicsSettings::LimitSize()
{
    if (m_Width < MinimumWidth) {
        m_Width = MinimumWidth;
        LOG_LINE(LOG_KERNEL_RELEASE) << "Resolution width to low. Setting it to " << MinimumWidth << "\n";
    }
    if (m_Height < MinimumHeight) {
        m_Height = MinimumHeight;
        LOG_LINE(LOG_KERNEL_RELEASE) << "Resolution height to low. Setting it to " << MinimumHeight << "\n";
    }
}

void CGraphicsSettings::AdjustToDevice()
{
}

void CGraphicsSettings::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteSize(m_Width, m_Height);
    writer.WriteFloat(GRAPHICS_GUI_SCALE, m_GuiScale);
    writer.WriteFloat(GRAPHICS_GUI_SCALE_MIN, m_GuiScaleMin);
    writer.WriteFloat(GRAPHICS_GUI_SCALE_MAX, m_GuiScaleMax);
    writer.WriteFloat(GRAPHICS_GUI_SCALE_FONT_REPLACEMENT, m_GuiScaleFontReplacement);
    writer.WriteInt(GRAPHICS_REFRESH_RATE, m_RefreshRate);
    writer.WriteBool(GRAPHICS_FULL_SCREEN, m_FullScreen);
    writer.WriteBool(GRAPHICS_BORDERLESS, m_Borderless);
    writer.WriteBool(GRAPHICS_SHADOWS, m_Shadows);
    writer.WriteInt(GRAPHICS_SHADOW_SIZE, m_ShadowSize);
    writer.WriteInt(GRAPHICS_MULTI_SAMPLING, m_MultiSampling);
    writer.WriteInt(GRAPHICS_ANISOTROPIC_FILTERING, m_AnisotropicFiltering);
    writer.WriteFloat(GRAPHICS_GAMMA, m_Gamma);
    if (m_Adapter != 0)
        writer.WriteInt(GRAPHICS_ADAPTER, m_Adapter);
    writer.WriteBool(GRAPHICS_VSYNC, m_Vsync);
    writer.WriteBool(GRAPHICS_OVERRIDE_RESOLUTION_SAFETY, m_OverrideResolutionSafety);
}

int32_t CGraphicsSettings::ReadMember(CParser& parser, int32_t key)
{
    bool ignoredBool = false;
    int32_t ignoredInt = 0;
    switch (key) {
    case GRAPHICS_SIZE:
        // A size block that is read only in part may still have set one side: the limits hold either way.
        parser.ReadPoint(m_Width, m_Height);
        LimitSize();
        return 1;
    case GRAPHICS_SHADOW_SIZE:
        if (parser.ReadInt(m_ShadowSize))
            m_ShadowSize = m_ShadowSize <= 0 ? SmallestShadowSize : std::min(m_ShadowSize, LargestShadowSize);
        break;
    case GRAPHICS_VSYNC:
        parser.ReadBool(m_Vsync);
        break;
    case GRAPHICS_ADAPTER:
        parser.ReadInt(m_Adapter);
        break;
    case GRAPHICS_OVERRIDE_RESOLUTION_SAFETY:
        parser.ReadBool(m_OverrideResolutionSafety);
        break;
    case GRAPHICS_REFRESH_RATE:
        parser.ReadInt(m_RefreshRate);
        break;
    case GRAPHICS_FULL_SCREEN:
        parser.ReadBool(m_FullScreen);
        break;
    case GRAPHICS_BORDERLESS:
        parser.ReadBool(m_Borderless);
        break;
    case GRAPHICS_ANISOTROPIC_FILTERING:
        parser.ReadInt(m_AnisotropicFiltering);
        break;
    case GRAPHICS_MULTI_SAMPLING:
        parser.ReadInt(m_MultiSampling);
        break;
    case GRAPHICS_SHADOWS:
        parser.ReadBool(m_Shadows);
        break;
    case GRAPHICS_GAMMA:
        parser.ReadFloat(m_Gamma);
        break;
    case GRAPHICS_GUI_SCALE:
        parser.ReadFloat(m_GuiScale);
        break;
    case GRAPHICS_GUI_SCALE_MIN:
        parser.ReadFloat(m_GuiScaleMin);
        break;
    case GRAPHICS_GUI_SCALE_MAX:
        parser.ReadFloat(m_GuiScaleMax);
        break;
    case GRAPHICS_GUI_SCALE_FONT_REPLACEMENT:
        parser.ReadFloat(m_GuiScaleFontReplacement);
        break;
    // Keys of older files: accepted with a value of the right form, not kept.
    case GRAPHICS_FIRST_RUN:
    case GRAPHICS_ANTI_ALIAS_GEOMETRY:
    case GRAPHICS_DYNAMIC_LIGHTS:
    case GRAPHICS_DEBUG_MONITOR:
        parser.ReadBool(ignoredBool);
        break;
    case GRAPHICS_USER_ANISOTROPY:
    case GRAPHICS_MULTISAMPLING:
    case GRAPHICS_ANISOTROPIC_FILTERING_OLD:
        parser.ReadInt(ignoredInt);
        break;
    default:
        return parser.ReportUnexpected();
    }
    // A block where a single value belongs is skipped whole.
    return parser.SkipValue();
}
