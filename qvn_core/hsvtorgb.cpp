// HsvToRgb: the six-sector conversion of hue, saturation and value.
#include "qvn_core/hsvtorgb.h"

#include <cmath>

void HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue)
{
    const float k = hue * 6.0f;
    const float i = std::floor(k);
    const float f = k - i;
    const float p = (1.0f - saturation) * value;
    const float q = (1.0f - f * saturation) * value;
    const float t = (1.0f - (1.0f - f) * saturation) * value;
    const float sectors[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                                 {p, q, value}, {t, p, value}, {value, p, q}};
    // Every sector outside 0 to 4 takes the last row, as 6 does for a hue of exactly 1.
    const int sector = i >= 0.0f && i <= 4.0f ? int(i) : 5;
    red = sectors[sector][0];
    green = sectors[sector][1];
    blue = sectors[sector][2];
}
