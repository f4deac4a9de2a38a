// CGraphicsSettings: defaults, reading and writing of the graphics block and its value limits.
#include "korvathlib/graphics/graphicssettings.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

enum EGraphicsKeyword : int32_t
{
    GRAPHICS_SIZE = KW_size,
    GRAPHICS_FULL_SCREEN = KW_fullScreen,
    GRAPHICS_REFRESH_RATE = KW_refreshRate,
    GRAPHICS_FIRST_RUN = KW_firstRun,
    GRAPHICS_USER_ANISOTROPY = KW_userAnisotropy,
    GRAPHICS_SHADOWS = KW_shadows,
    GRAPHICS_ANTI_ALIAS_GEOMETRY = KW_anti_alias_geometry,
    GRAPHICS_DYNAMIC_LIGHTS = KW_dynamic_lights,
    GRAPHICS_GAMMA = KW_gamma,
    GRAPHICS_VSYNC = KW_vsync,
    GRAPHICS_DEBUG_MONITOR = KW_debugmonitor,
    GRAPHICS_ADAPTER = KW_adapter,
    GRAPHICS_MULTISAMPLING = KW_multisampling,
    GRAPHICS_ANISOTROPIC_FILTERING_OLD = KW_anisotropicFiltering,
    GRAPHICS_SHADOW_SIZE = KW_shadowSize,
    GRAPHICS_ANISOTROPIC_FILTERING = KW_anisotropic_filtering,
    GRAPHICS_MULTI_SAMPLING = KW_multi_sampling,
    GRAPHICS_BORDERLESS = KW_borderless,
    GRAPHICS_OVERRIDE_RESOLUTION_SAFETY = KW_override_resolution_safety,
    GRAPHICS_GUI_SCALE = KW_gui_scale,
    GRAPHICS_GUI_SCALE_MIN = KW_gui_scale_min,
    GRAPHICS_GUI_SCALE_MAX = KW_gui_scale_max,
    GRAPHICS_GUI_SCALE_FONT_REPLACEMENT = KW_gui_scale_font_replacement,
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
