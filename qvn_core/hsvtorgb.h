// HsvToRgb: hue, saturation and value (each 0 to 1) to red, green and blue (each 0 to 1).
#pragma once

// A hue of exactly 1 falls in the last sector, not back to red: (1, 1, 1) gives (1, 0, 1).
void HsvToRgb(float hue, float saturation, float value, float& red, float& green, float& blue);
