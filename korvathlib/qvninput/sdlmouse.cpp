// CSdlMouse: buttons, wheel, pointer motion and the cursor shapes.
#include "korvathlib/qvninput/sdlmouse.h"

#include <ostream>

#include <SDL.h>

#include "korvathlib/base/log/logline.h"
#include "platform/cursorfile.h"

namespace {
SDL_Cursor* SelectedCursor = nullptr;

SDL_Cursor* SystemArrow()
{
    return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}
}  // namespace

CSdlMouse::CSdlMouse(bool fullScreen) : m_FullScreen(fullScreen)
{
}

CSdlMouse::~CSdlMouse()
{
    FreeCursors();
}

void CSdlMouse::FreeCursors()
{
    for (SDL_Cursor*& cursor : m_Cursors) {
        if (cursor == SelectedCursor)
            SelectedCursor = nullptr;
        SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
}

void CSdlMouse::SetCursor(int32_t index)
{
    if (index < 0 || index >= CursorCount || (index == m_CurrentCursor && index != 0))
        return;
    m_CurrentCursor = index;
    if (m_Cursors[size_t(index)] != nullptr) {
        SDL_SetCursor(m_Cursors[size_t(index)]);
        SelectedCursor = m_Cursors[size_t(index)];
    }
}

void CSdlMouse::LoadCursors(const std::vector<CString>& paths)
{
    FreeCursors();
    for (int32_t index = 0; index < CursorCount; ++index) {
        const CString* path =
            size_t(index) < paths.size() && !paths[size_t(index)].empty() ? &paths[size_t(index)] : nullptr;
        if (path != nullptr && !LoadCursorFile(path->c_str(), m_Cursors[size_t(index)]))
            LOG_LINE(LOG_KERNEL_RELEASE) << "Error loading cursor: " << *path << std::endl;
        if (m_Cursors[size_t(index)] == nullptr)
            m_Cursors[size_t(index)] = SystemArrow();
    }
}

void CSdlMouse::OnMouseEvent(int32_t kind, int32_t x, int32_t y)
{
    if (kind < MOUSE_WHEEL || kind > MOUSE_MIDDLE_DOUBLE_CLICK)
        return;
    m_EventInFrame = true;
    if (kind == MOUSE_WHEEL) {
        if (y == 0)
            return;
        m_WheelStep = y < 0 ? -1 : 1;
        m_WheelListeners.Dispatch([this](CMouseListener& listener) { listener.OnWheel(m_WheelStep); });
        m_WheelTotal += m_WheelStep;
        m_WheelMoved = true;
        return;
    }
    // Left, right and middle in each group of three kinds.
    const int32_t button = (kind - 1) % 3;
    SMouseButtons buttons;
    (button == 0 ? buttons.left : button == 1 ? buttons.right : buttons.middle) = {x, y};
    bool& held = button == 0 ? m_LeftDown : button == 1 ? m_RightDown : m_MiddleDown;
    if (kind <= MOUSE_MIDDLE_DOWN) {
        held = true;
        m_ButtonDownListeners.Dispatch([&buttons](CMouseListener& listener) { listener.OnButtonDown(buttons); });
    } else if (kind <= MOUSE_MIDDLE_UP) {
        held = false;
        m_ButtonUpListeners.Dispatch([&buttons](CMouseListener& listener) { listener.OnButtonUp(buttons); });
    } else {
        m_DoubleClickListeners.Dispatch([&buttons](CMouseListener& listener) { listener.OnDoubleClick(buttons); });
    }
}

bool CSdlMouse::Update()
{
    m_EventInFrame = false;
    const SPoint position = GetSystemCursorPosition();
    m_Motion = {position.x - m_Position.x, position.y - m_Position.y};
    const bool moved = m_Motion.x != 0 || m_Motion.y != 0;
    if (moved)
        m_MotionListeners.Dispatch([position](CMouseListener& listener) { listener.OnMotion(position); });
    SetPosition(position);
    if (m_WheelMoved)
        m_WheelMoved = false;
    else
        m_WheelStep = 0;
    return moved;
}

SPoint CSdlMouse::GetSystemCursorPosition() const
{
    SPoint position;
    SDL_GetMouseState(&position.x, &position.y);
    return position;
}

SDL_Cursor* GetSelectedCursor()
{
    return SelectedCursor;
}
