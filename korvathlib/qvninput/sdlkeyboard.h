// CSdlKeyboard: the keyboard device over SDL's keyboard state.
#pragma once

#include <array>

#include "korvathlib/qvninput/keyboard.h"

// Keys are held from their key-down event until an EndFrame sees them up in SDL's keyboard state; there
// is no key-up event. Only keys of the interface's key table can be seen up, so only they stay held.
class CSdlKeyboard : public CKeyboard
{
public:
    void OnKey(int32_t kind, int32_t keyIndex) override;
    void EndFrame() override;
    bool WasPressed(int32_t keyIndex) const override { return InRange(keyIndex) && m_Pressed[size_t(keyIndex)]; }
    bool AnyKeyPressed() const override { return m_AnyPressed; }
    bool IsDown(int32_t keyIndex) const override { return InRange(keyIndex) && m_Held[size_t(keyIndex)]; }

private:
    static bool InRange(int32_t keyIndex) { return keyIndex >= 0 && keyIndex < 256; }

    std::array<bool, 256> m_Held{};
    std::array<bool, 256> m_Pressed{};
    bool m_AnyPressed = false;
};
