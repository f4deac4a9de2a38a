// CSdlMouse: the mouse device over SDL, with the program's cursor shapes.
#pragma once

#include <array>

#include "korvathlib/qvninput/mouse.h"

struct SDL_Cursor;

class CSdlMouse : public CMouse
{
public:
    // fullScreen: the window covers the screen (kept for the interface; the device does not read it).
    explicit CSdlMouse(bool fullScreen);
    ~CSdlMouse() override;

    // Re-selecting the current index does nothing, except for index 0, which is applied every time.
    void SetCursor(int32_t index) override;
    // Host paths, read as given (not through the virtual file system). A file that cannot be read is
    // logged ("Error loading cursor: " and the path) and gives the system arrow.
    void LoadCursors(const std::vector<CString>& paths) override;
    void OnMouseEvent(int32_t kind, int32_t x, int32_t y) override;
    // The wheel step of a frame stays readable until the update after the next one.
    bool Update() override;
    void ClearEventFlag() override { m_EventInFrame = false; }
    bool HadEvent() const override { return m_EventInFrame; }
    SPoint GetSystemCursorPosition() const override;

    bool IsFullScreen() const { return m_FullScreen; }

private:
    void FreeCursors();

    bool m_WheelMoved = false;
    bool m_EventInFrame = false;
    bool m_FullScreen;
    std::array<SDL_Cursor*, CursorCount> m_Cursors{};
};

// The cursor last selected with CMouse::SetCursor, which the run loop applies again every frame; null
// before any.
SDL_Cursor* GetSelectedCursor();
