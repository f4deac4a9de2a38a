// CKeyboard: the keyboard device the event pump feeds and the interface reads, and key names.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

// A key index (the low byte of an SDL key code: 'a' 97, Enter 13, Right 79, left Ctrl 224) or, with
// isCharacter, a character code.
struct KeyCode
{
    int32_t index = 0;
    bool isCharacter = false;
};

// The only event kind the keyboard takes: a key went down.
inline constexpr int32_t KEY_EVENT_DOWN = 10;

// This base is the device-less keyboard: nothing is ever held or pressed. Main thread only.
class CKeyboard
{
public:
    virtual ~CKeyboard();

    virtual void OnKey(int32_t kind, int32_t keyIndex) {}
    // Ends the frame's presses, and releases the held keys that SDL shows up.
    virtual void EndFrame() {}
    // Went down since the last EndFrame.
    virtual bool WasPressed(int32_t keyIndex) const { return false; }
    virtual bool AnyKeyPressed() const { return false; }
    virtual bool IsDown(int32_t keyIndex) const { return false; }
    bool IsShiftDown() const { return IsDown(225) || IsDown(229); }
    bool IsAltDown() const { return IsDown(226) || IsDown(230); }
    bool IsCtrlDown() const { return IsDown(224) || IsDown(228); }

    // Key names of the interface files, case-sensitive: "RIGHT", "F1", "PAGE_UP", ...; any other single
    // character is itself as a character; anything else is key 0.
    static KeyCode KeyCodeFromName(const CString& name);
};
