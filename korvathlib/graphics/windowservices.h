// CWindowServices: the program's main window and whether it is active.
#pragma once

#include <cstdint>

struct SDL_Window;

// Program-wide, created on first use. Main thread only.
class CWindowServices
{
public:
    static CWindowServices& Instance();

    // Not owned: the application creates and destroys the window.
    void SetWindow(SDL_Window* window) { m_Window = window; }
    SDL_Window* GetWindow() const { return m_Window; }
    // The window-active flag: 1 while the window is shown and has focus, kept by the event pump.
    int32_t GetValue() const { return m_Value; }
    void SetValue(int32_t value) { m_Value = value; }

private:
    SDL_Window* m_Window = nullptr;
    int32_t m_Value = 0;
};
