// The interface's key tables: which key indexes arrive as key events, and which keys are commands
// rather than text.
#pragma once

#include <cstdint>

struct KeyCode;

// The SDL scan code of a key index (the low byte of an SDL key code); 0 for keys the interface does not
// take as key events and for indexes outside 1 to 255.
int32_t KeyIndexToScancode(int32_t keyIndex);
// Keys the interface handles as commands: navigation, editing, modifiers, Escape and the function keys.
// Of characters only Tab.
bool IsSpecialKey(const KeyCode& key);
