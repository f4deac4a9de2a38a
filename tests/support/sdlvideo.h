// Test support: SDL's video started on its dummy drivers for the life of a test, and keys held in SDL's
// keyboard state.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/envoverride.h"

class CSdlVideoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Environment.Set("SDL_VIDEODRIVER", "dummy");
        m_Environment.Set("SDL_AUDIODRIVER", "dummy");
        m_Environment.Set("DISPLAY", nullptr);
        m_Environment.Set("WAYLAND_DISPLAY", nullptr);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override
    {
        ReleaseAllKeys();
        SDL_Quit();
    }

    // The dummy video driver has no keyboard: the state SDL reports is set here directly.
    static void HoldKey(SDL_Scancode scancode, bool held)
    {
        const_cast<Uint8*>(SDL_GetKeyboardState(nullptr))[scancode] = held ? 1 : 0;
    }
    static void ReleaseAllKeys()
    {
        int count = 0;
        auto* state = const_cast<Uint8*>(SDL_GetKeyboardState(&count));
        for (int i = 0; i < count; ++i)
            state[i] = 0;
    }

    static void PushKeyDown(SDL_Scancode scancode)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        SDL_PushEvent(&event);
    }
    static void PushText(const char* text)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        SDL_PushEvent(&event);
    }
    static void PushButton(bool down, Uint8 button, int x, int y)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    static void PushWindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = Uint8(id);
        event.window.data1 = data1;
        event.window.data2 = data2;
        SDL_PushEvent(&event);
    }
    static void PushType(Uint32 type)
    {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    CEnvironmentOverride m_Environment;
};
