// CSdlKeyboard: key presses and releases.
#include "korvathlib/qvninput/sdlkeyboard.h"

#include <SDL.h>

#include "korvathlib/graphics/guikeys.h"

void CSdlKeyboard::OnKey(int32_t kind, int32_t keyIndex)
{
    if (kind != KEY_EVENT_DOWN || !InRange(keyIndex))
        return;
    m_Held[size_t(keyIndex)] = true;
    m_Pressed[size_t(keyIndex)] = true;
    m_AnyPressed = true;
}

void CSdlKeyboard::EndFrame()
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int32_t key = 0; key < 256; ++key) {
        const int32_t scancode = KeyIndexToScancode(key);
        if (scancode >= count || state[scancode] == 0)
            m_Held[size_t(key)] = false;
    }
    m_Pressed.fill(false);
    m_AnyPressed = false;
}
