// CColor: a persistent RGBA colour, and the fixed colours the map draws borders and flags with.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

class CColor : public CPersistent
{
public:
    constexpr CColor() = default;
    // Components from 0 to 1.
    constexpr CColor(float red, float green, float blue, float alpha)
        : m_Red(red), m_Green(green), m_Blue(blue), m_Alpha(alpha), m_IsWhite(IsWhiteValue(red, green, blue, alpha))
    {
    }

    float GetRed() const { return m_Red; }
    float GetGreen() const { return m_Green; }
    float GetBlue() const { return m_Blue; }
    float GetAlpha() const { return m_Alpha; }
    // All four components above 0.999: drawing may leave the colour out.
    bool IsWhite() const { return m_IsWhite != 0; }

    // The block { red green blue } or { red green blue alpha } (alpha 1 when absent); each of the first
    // three above 1 is a 0 to 255 value and is divided by 255. A block of another shape, or one holding
    // a word that is no number, is reported "Malformed" and leaves the colour as it was.
    int32_t Read(CParser& parser) override;

private:
    static constexpr bool IsWhiteValue(float red, float green, float blue, float alpha)
    {
        return red > 0.999f && green > 0.999f && blue > 0.999f && alpha > 0.999f;
    }

    float m_Red = 0.0f;
    float m_Green = 0.0f;
    float m_Blue = 0.0f;
    float m_Alpha = 0.0f;
    uint8_t m_IsWhite = 0;
};

// The map's fixed colours. Border and flag records keep pointers to them, valid until the program ends;
// they are constant-initialised, so they hold their values before any code runs.
// Sides of a border that have no province (black), a province that is not land (none), rebel and
// pirate realms (black, dark red, dark red), and border records not yet coloured (magenta).
inline constinit const CColor COLOR_NONE(0.0f, 0.0f, 0.0f, 0.0f);
inline constinit const CColor COLOR_BLACK(0.0f, 0.0f, 0.0f, 1.0f);
inline constinit const CColor COLOR_DARK_RED(0.75f, 0.0f, 0.0f, 1.0f);
inline constinit const CColor COLOR_MAGENTA(1.0f, 0.0f, 1.0f, 1.0f);
// The flag colours of a title whose coat of arms gives none.
inline constinit const CColor COLOR_WHITE(1.0f, 1.0f, 1.0f, 1.0f);
