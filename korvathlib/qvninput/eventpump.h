// The event pump: SDL's queued events turned into the input of the current state and of the devices.
#pragma once

#include <cstdint>

class CIdler;
class CKeyboard;
class CMouse;

enum EInputAction : int32_t
{
    INPUT_ACTION_NONE = 0,
    // Also a wheel turn.
    INPUT_ACTION_PRESSED = 3,
    INPUT_ACTION_RELEASED = 4,
    INPUT_ACTION_DOUBLE_CLICKED = 5,
};

enum EInputButton : int32_t
{
    INPUT_BUTTON_NONE = 0,
    INPUT_BUTTON_LEFT = 1,
    INPUT_BUTTON_RIGHT = 2,
    INPUT_BUTTON_MIDDLE = 3,
    INPUT_BUTTON_WHEEL = 4,
};

// One key, text or mouse event for the current state.
struct CInputEvent
{
    // The key index, or the character code of text; 0 for mouse events.
    int32_t code = 0;
    bool isCharacter = false;
    bool fromKeyboard = false;
    // The device of a mouse event.
    CMouse* mouse = nullptr;
    int32_t action = INPUT_ACTION_NONE;
    int32_t button = INPUT_BUTTON_NONE;
};

// How long after a press a second press of the same button is a double click.
inline constexpr uint32_t DoubleClickMilliseconds = 500;

// Takes every queued event; true as soon as a quit event is taken (later events stay queued). Without a
// state nothing is taken. Main thread only: SDL's queue belongs to the thread of the window.
bool PumpEvents(CIdler* state, CMouse& mouse, CKeyboard& keyboard);
// SDL's modifier state brought in line with the modifier keys SDL sees held, so that a modifier
// released while the window had no focus no longer counts.
void SyncModifierState();

// Called with its context and the path of every file dropped on the window; none by default.
using DropHandler = void (*)(void* context, const char* path);
void SetDropHandler(DropHandler handler, void* context);
