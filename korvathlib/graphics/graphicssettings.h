// CGraphicsSettings: the user's screen and rendering preferences, the block `graphics` of the settings file.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

class CGraphicsSettings : public CPersistent
{
public:
    static constexpr int32_t MinimumWidth = 1024;
    static constexpr int32_t MinimumHeight = 720;

    CGraphicsSettings();

    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Fits the values to what the display and device support; without a graphics device there is
    // nothing to fit them to.
    virtual void AdjustToDevice();

    bool m_Vsync = true;
    int32_t m_Adapter = 0;
    int32_t m_Width = MinimumWidth;
    int32_t m_Height = MinimumHeight;
    bool m_OverrideResolutionSafety = false;
    int32_t m_RefreshRate = 0;
    bool m_FullScreen = false;
    bool m_Borderless = true;
    int32_t m_AnisotropicFiltering = 0;
    int32_t m_MultiSampling = 0;
    bool m_Shadows = false;
    float m_Gamma = 50.0f;
    int32_t m_ShadowSize = 2048;
    float m_GuiScale = 1.0f;
    float m_GuiScaleMin = 1.0f;
    float m_GuiScaleMax = 3.0f;
    // The GUI scale from which fonts switch to their GUI-scaled files.
    float m_GuiScaleFontReplacement = 1.01f;

private:
    // Raises a size below the minimum, with a log line for each raised side.
    void LimitSize();
};
