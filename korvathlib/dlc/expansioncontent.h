// The content flags of the expansions: one bit each, 1 to 0x40000, each set at start-up to whether that
// expansion's content is enabled for the run, and only read afterwards.
#pragma once

#include <cstdint>

inline constexpr int32_t EXPANSION_CONTENT_BIT_COUNT = 19;
// The vosk expansion's content (hospitals, the gates decisions); saves made with it say so.
inline constexpr uint32_t EXPANSION_CONTENT_VOSK = 1u << 12;

// Nothing for a value that is not one of the 19 bits.
void SetExpansionContentActive(uint32_t bit, bool active);
// Whether the content of the bit's expansion is enabled; 0, or a value that is not one of the 19 bits,
// counts as enabled. All are off until start-up sets them.
bool IsExpansionContentActive(uint32_t bit);
