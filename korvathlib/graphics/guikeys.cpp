// The interface's key tables.
#include "korvathlib/graphics/guikeys.h"

#include <array>

#include "korvathlib/qvninput/keyboard.h"

namespace {
std::array<int32_t, 256> BuildScancodeTable()
{
    std::array<int32_t, 256> table{};
    table[8] = 42;
    table[9] = 43;
    table[13] = 40;
    table[27] = 41;
    table[32] = 44;
    table[127] = 76;
    // F1 to F12, Pause, Insert, Home, Page Up, End, Page Down, the arrows and keypad Enter: the low byte
    // of their key code is their scan code.
    for (int32_t key : {58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 72, 73, 74, 75, 77, 78, 79, 80, 81, 82, 88})
        table[size_t(key)] = key;
    // Ctrl+C, Ctrl+V and Ctrl+X are commands.
    table[99] = 6;
    table[118] = 25;
    table[120] = 27;
    for (int32_t modifier = 224; modifier <= 230; ++modifier)
        table[size_t(modifier)] = modifier;
    return table;
}
}  // namespace

int32_t KeyIndexToScancode(int32_t keyIndex)
{
    static const std::array<int32_t, 256> table = BuildScancodeTable();
    return keyIndex >= 1 && keyIndex <= 255 ? table[size_t(keyIndex)] : 0;
}

bool IsSpecialKey(const KeyCode& key)
{
    if (key.isCharacter)
        return key.index == 9;
    switch (key.index) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 72:
    case 74:
    case 75:
    case 77:
    case 78:
    case 79:
    case 80:
    case 81:
    case 82:
    case 88:
    case 127:
        return true;
    default:
        return (key.index >= 58 && key.index <= 69) || (key.index >= 224 && key.index <= 230 && key.index != 227);
    }
}
