// The event pump: window, key, text and mouse events, and the pump's own double clicks.
#include "korvathlib/qvninput/eventpump.h"

#include <SDL.h>

#include <array>

#include "korvathlib/graphics/guikeys.h"
#include "korvathlib/graphics/idler.h"
#include "korvathlib/graphics/windowservices.h"
#include "korvathlib/qvninput/keyboard.h"
#include "korvathlib/qvninput/mouse.h"

namespace {
constexpr int32_t ButtonCount = 3;
constexpr int32_t KeyTab = 9;
constexpr int32_t KeyReturn = 13;
constexpr int32_t KeyF4 = 61;
constexpr int32_t KeyDown = 81;
constexpr int32_t KeyKeypadEnter = 88;

// At most one button waits for its second press.
struct SPendingClicks
{
    std::array<bool, ButtonCount> pending{};
    std::array<uint32_t, ButtonCount> pressTime{};
};
SPendingClicks Pending;

DropHandler Dropped = nullptr;
void* DropContext = nullptr;

void PushQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool IsHeld(SDL_Scancode scancode)
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    return scancode < count && state[scancode] != 0;
}

void HandleWindowEvent(const SDL_WindowEvent& event, CIdler& state)
{
    CWindowServices& window = CWindowServices::Instance();
    switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        window.SetValue(1);
        break;
    case SDL_WINDOWEVENT_RESIZED:
        window.SetValue(1);
        state.WindowResized(event.data1, event.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        window.SetValue(0);
        break;
    case SDL_WINDOWEVENT_ENTER:
        SyncModifierState();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        window.SetValue(1);
        state.FocusChanged(true);
        SyncModifierState();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        window.SetValue(0);
        state.FocusChanged(false);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // Closing the window from its frame quits on the next event.
        PushQuit();
        break;
    default:
        break;
    }
}

void HandleKeyDown(const SDL_KeyboardEvent& event, CIdler& state, CKeyboard& keyboard)
{
    const SDL_Scancode scancode = event.keysym.scancode;
    const int32_t key = int32_t(SDL_GetKeyFromScancode(scancode) & 0xFF);
    // Keys outside the interface's table reach the program as text only.
    if (KeyIndexToScancode(key) != int32_t(scancode))
        return;
    const bool altHeld = IsHeld(SDL_SCANCODE_LALT);
    if (altHeld && key == KeyF4)
        state.RequestQuit();
    if (altHeld && key == KeyTab)
        state.AltTab();
    else if (altHeld && (key == KeyReturn || key == KeyKeypadEnter))
        state.AltEnter();
    else if (IsHeld(SDL_SCANCODE_LGUI) && key == KeyDown)
        state.WindowsKeyDown();
    if (!IsSpecialKey(KeyCode{key, false}) && !keyboard.IsCtrlDown())
        return;
    CInputEvent input;
    input.code = key;
    input.fromKeyboard = true;
    state.HandleInput(input);
    keyboard.OnKey(KEY_EVENT_DOWN, key);
    if (altHeld && key == KeyF4)
        PushQuit();
}

void HandleTextInput(const SDL_TextInputEvent& event, CIdler& state, CKeyboard& keyboard)
{
    // Ctrl combinations are commands; Ctrl with Alt is AltGr, which types.
    if (keyboard.IsCtrlDown() && !keyboard.IsAltDown())
        return;
    const auto first = uint8_t(event.text[0]);
    int32_t code = 0;
    if (first < 0x80)
        code = first;
    else if (first >= 0xC0 && first <= 0xDF)
        code = (first & 0x1F) * 64 + (uint8_t(event.text[1]) & 0x3F);
    if (IsSpecialKey(KeyCode{first, true}))
        return;
    CInputEvent input;
    input.code = code;
    input.isCharacter = true;
    input.fromKeyboard = true;
    state.HandleInput(input);
}

// 0 left, 1 right, 2 middle; -1 for other buttons.
int32_t ButtonIndex(uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

void SendMouseInput(CIdler& state, CMouse& mouse, int32_t action, int32_t button)
{
    CInputEvent input;
    input.mouse = &mouse;
    input.action = action;
    input.button = button;
    state.HandleInput(input);
}

void HandleButtonDown(const SDL_MouseButtonEvent& event, CIdler& state, CMouse& mouse)
{
    CWindowServices::Instance().SetValue(1);
    const int32_t button = ButtonIndex(event.button);
    if (button < 0)
        return;
    if (Pending.pending[size_t(button)]) {
        mouse.OnMouseEvent(MOUSE_LEFT_DOUBLE_CLICK + button, event.x, event.y);
        SendMouseInput(state, mouse, INPUT_ACTION_DOUBLE_CLICKED, INPUT_BUTTON_LEFT + button);
        Pending.pending[size_t(button)] = false;
        return;
    }
    mouse.OnMouseEvent(MOUSE_LEFT_DOWN + button, event.x, event.y);
    SendMouseInput(state, mouse, INPUT_ACTION_PRESSED, INPUT_BUTTON_LEFT + button);
    Pending.pending.fill(false);
    Pending.pending[size_t(button)] = true;
    Pending.pressTime[size_t(button)] = SDL_GetTicks();
}

void HandleButtonUp(const SDL_MouseButtonEvent& event, CIdler& state, CMouse& mouse)
{
    const int32_t button = ButtonIndex(event.button);
    if (button < 0)
        return;
    mouse.OnMouseEvent(MOUSE_LEFT_UP + button, event.x, event.y);
    SendMouseInput(state, mouse, INPUT_ACTION_RELEASED, INPUT_BUTTON_LEFT + button);
}

void HandleDrop(SDL_DropEvent& event)
{
    if (Dropped != nullptr && event.file != nullptr)
        Dropped(DropContext, event.file);
    SDL_free(event.file);
}
}  // namespace

bool PumpEvents(CIdler* state, CMouse& mouse, CKeyboard& keyboard)
{
    if (state == nullptr)
        return false;
    const uint32_t now = SDL_GetTicks();
    for (int32_t button = 0; button < ButtonCount; ++button) {
        if (Pending.pending[size_t(button)] && now - Pending.pressTime[size_t(button)] > DoubleClickMilliseconds)
            Pending.pending[size_t(button)] = false;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, *state);
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(event.key, *state, keyboard);
            break;
        case SDL_TEXTINPUT:
            HandleTextInput(event.text, *state, keyboard);
            break;
        case SDL_MOUSEMOTION:
            Pending.pending.fill(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            HandleButtonDown(event.button, *state, mouse);
            break;
        case SDL_MOUSEBUTTONUP:
            HandleButtonUp(event.button, *state, mouse);
            break;
        case SDL_MOUSEWHEEL:
            mouse.OnMouseEvent(MOUSE_WHEEL, event.wheel.x, event.wheel.y);
            SendMouseInput(*state, mouse, INPUT_ACTION_PRESSED, INPUT_BUTTON_WHEEL);
            break;
        case SDL_DROPFILE:
            HandleDrop(event.drop);
            break;
        default:
            break;
        }
    }
    return false;
}

void SyncModifierState()
{
    const SDL_Keymod held = SDL_GetModState();
    if (held == KMOD_NONE)
        return;
    struct SModifierKey
    {
        SDL_Scancode scancode;
        int bit;
    };
    static constexpr std::array<SModifierKey, 8> Modifiers = {{
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT},
        {SDL_SCANCODE_RSHIFT, KMOD_RSHIFT},
        {SDL_SCANCODE_LCTRL, KMOD_LCTRL},
        {SDL_SCANCODE_RCTRL, KMOD_RCTRL},
        {SDL_SCANCODE_LALT, KMOD_LALT},
        {SDL_SCANCODE_RALT, KMOD_RALT},
        {SDL_SCANCODE_LGUI, KMOD_LGUI},
        {SDL_SCANCODE_RGUI, KMOD_RGUI},
    }};
    int state = held;
    for (const SModifierKey& modifier : Modifiers)
        state = IsHeld(modifier.scancode) ? (state | modifier.bit) : (state & ~modifier.bit);
    SDL_SetModState(SDL_Keymod(state));
}

void SetDropHandler(DropHandler handler, void* context)
{
    Dropped = handler;
    DropContext = context;
}
