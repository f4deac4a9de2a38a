// CKeyboard: key names.
#include "korvathlib/qvninput/keyboard.h"

#include <array>
#include <string_view>

CKeyboard::~CKeyboard() = default;

KeyCode CKeyboard::KeyCodeFromName(const CString& name)
{
    struct SNamedKey
    {
        std::string_view name;
        int32_t index;
    };
    static constexpr std::array<SNamedKey, 23> NamedKeys = {{
        {"RIGHT", 79}, {"LEFT", 80}, {"UP", 82},   {"DOWN", 81},    {"ESCAPE", 27},    {"SPACE", 32},
        {"ENTER", 13}, {"F1", 58},   {"F2", 59},   {"F3", 60},      {"F4", 61},        {"F5", 62},
        {"F6", 63},    {"F7", 64},   {"F8", 65},   {"F9", 66},      {"F10", 67},       {"F11", 68},
        {"F12", 69},   {"END", 77},  {"DEL", 127}, {"PAGE_UP", 75}, {"PAGE_DOWN", 78},
    }};
    const std::string_view text(name.data(), name.size());
    for (const SNamedKey& key : NamedKeys) {
        if (key.name == text)
            return {key.index, false};
    }
    if (text == "PAGEUP")
        return {75, false};
    if (text == "PAGEDOWN")
        return {78, false};
    if (text.size() == 1)
        return {int32_t(uint8_t(text[0])), true};
    return {};
}
