// CMouse: the mouse device the event pump feeds and the interface reads, with its listeners.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/application/listenerlist.h"
#include "korvathlib/base/cstring.h"

// Pixels in the window's client area.
struct SPoint
{
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const SPoint&) const = default;
};

// The position of the button an event concerns; the other two are (-1, -1).
struct SMouseButtons
{
    SPoint left{-1, -1};
    SPoint right{-1, -1};
    SPoint middle{-1, -1};
};

// The kinds of event the pump hands to CMouse::OnMouseEvent.
enum EMouseEvent : int32_t
{
    MOUSE_WHEEL = 0,
    MOUSE_LEFT_DOWN = 1,
    MOUSE_RIGHT_DOWN = 2,
    MOUSE_MIDDLE_DOWN = 3,
    MOUSE_LEFT_UP = 4,
    MOUSE_RIGHT_UP = 5,
    MOUSE_MIDDLE_UP = 6,
    MOUSE_LEFT_DOUBLE_CLICK = 7,
    MOUSE_RIGHT_DOUBLE_CLICK = 8,
    MOUSE_MIDDLE_DOUBLE_CLICK = 9,
};

// Registered in the lists of the events it wants.
class CMouseListener
{
public:
    virtual ~CMouseListener();
    virtual void OnButtonDown(const SMouseButtons& buttons) {}
    virtual void OnButtonUp(const SMouseButtons& buttons) {}
    virtual void OnDoubleClick(const SMouseButtons& buttons) {}
    virtual void OnMotion(SPoint position) {}
    // -1 or 1.
    virtual void OnWheel(int32_t step) {}
};

// This base is the device-less mouse: it keeps what it is given and never sees an event. Main thread only.
class CMouse
{
public:
    // The cursor shapes the game can select.
    static constexpr int32_t CursorCount = 16;

    virtual ~CMouse();

    virtual void SetCursor(int32_t index) {}
    int32_t GetCursor() const { return m_CurrentCursor; }
    // One file per cursor index; missing entries and files that cannot be loaded give the system arrow.
    virtual void LoadCursors(const std::vector<CString>& paths) {}
    // Kinds from EMouseEvent; for the wheel y is the vertical amount and x is unused.
    virtual void OnMouseEvent(int32_t kind, int32_t x, int32_t y) {}
    // Once a frame: the pointer's motion since the last update; true when it moved.
    virtual bool Update() { return false; }
    virtual void ClearEventFlag() {}
    // A button or wheel event arrived since the last Update.
    virtual bool HadEvent() const { return false; }
    // The pointer in the window, not clamped.
    virtual SPoint GetSystemCursorPosition() const { return {}; }

    // 1 to 4; other values are ignored.
    void SetSpeed(int32_t speed);
    int32_t GetSpeed() const { return m_Speed; }
    void SetWheelFactor(int32_t factor) { m_WheelFactor = factor; }
    bool IsLeftDown() const { return m_LeftDown; }
    bool IsRightDown() const { return m_RightDown; }
    bool IsMiddleDown() const { return m_MiddleDown; }
    // Kept inside 0 … area width and 0 … area height.
    void SetPosition(SPoint position);
    SPoint GetPosition() const { return m_Position; }
    void SetArea(SPoint size) { m_Area = size; }
    void ClampPosition();
    SPoint GetMotion() const { return m_Motion; }
    int32_t GetWheelTotal() const { return m_WheelTotal * m_WheelFactor; }
    // -1, 0 or 1 for the frame, times the wheel factor.
    int32_t GetWheelStep() const { return m_WheelStep * m_WheelFactor; }

    CListenerList<CMouseListener> m_ButtonDownListeners;
    CListenerList<CMouseListener> m_ButtonUpListeners;
    CListenerList<CMouseListener> m_DoubleClickListeners;
    CListenerList<CMouseListener> m_MotionListeners;
    CListenerList<CMouseListener> m_WheelListeners;

protected:
    int32_t m_CurrentCursor = 0;
    SPoint m_Motion;
    int32_t m_WheelStep = 0;
    SPoint m_Position;
    int32_t m_WheelTotal = 0;
    bool m_LeftDown = false;
    bool m_RightDown = false;
    bool m_MiddleDown = false;
    int32_t m_Speed = 5;
    int32_t m_WheelFactor = 1;
    SPoint m_Area;
};
