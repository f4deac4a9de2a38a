// Tests of the keyboard device: key names, and held and pressed keys across frames.
#include <gtest/gtest.h>

#include "korvathlib/qvninput/sdlkeyboard.h"
#include "tests/support/sdlvideo.h"

namespace {
TEST(KeyboardTest, KeyNamesGiveKeyCodes)
{
    struct SCase
    {
        const char* name;
        int32_t index;
        bool isCharacter;
    };
    const SCase cases[] = {
        {"RIGHT", 79, false},    {"LEFT", 80, false},    {"UP", 82, false},     {"DOWN", 81, false},
        {"ESCAPE", 27, false},   {"SPACE", 32, false},   {"ENTER", 13, false},  {"F1", 58, false},
        {"F9", 66, false},       {"F10", 67, false},     {"F12", 69, false},    {"END", 77, false},
        {"DEL", 127, false},     {"PAGE_UP", 75, false}, {"PAGEUP", 75, false}, {"PAGE_DOWN", 78, false},
        {"PAGEDOWN", 78, false}, {"a", 97, true},        {"Z", 90, true},       {"\xE9", 233, true},
        {"ab", 0, false},        {"Right", 0, false},    {"", 0, false},        {"F13", 0, false},
    };
    for (const SCase& c : cases) {
        const KeyCode key = CKeyboard::KeyCodeFromName(c.name);
        EXPECT_EQ(key.index, c.index) << c.name;
        EXPECT_EQ(key.isCharacter, c.isCharacter) << c.name;
    }
}

class SdlKeyboardTest : public CSdlVideoTest
{
protected:
    CSdlKeyboard m_Keyboard;
};

TEST_F(SdlKeyboardTest, AKeyIsPressedUntilTheFrameEndsAndHeldWhileSdlSeesItDown)
{
    HoldKey(SDL_SCANCODE_LSHIFT, true);
    m_Keyboard.OnKey(KEY_EVENT_DOWN, 225);
    m_Keyboard.OnKey(KEY_EVENT_DOWN, 27);
    m_Keyboard.OnKey(3, 13);
    EXPECT_TRUE(m_Keyboard.WasPressed(225));
    EXPECT_TRUE(m_Keyboard.IsShiftDown());
    EXPECT_TRUE(m_Keyboard.IsDown(27));
    EXPECT_FALSE(m_Keyboard.IsDown(13));
    EXPECT_TRUE(m_Keyboard.AnyKeyPressed());

    m_Keyboard.EndFrame();
    EXPECT_FALSE(m_Keyboard.WasPressed(225));
    EXPECT_FALSE(m_Keyboard.AnyKeyPressed());
    EXPECT_TRUE(m_Keyboard.IsShiftDown());
    // Escape went up before the frame ended.
    EXPECT_FALSE(m_Keyboard.IsDown(27));

    HoldKey(SDL_SCANCODE_LSHIFT, false);
    m_Keyboard.EndFrame();
    EXPECT_FALSE(m_Keyboard.IsShiftDown());
}

TEST_F(SdlKeyboardTest, KeysOutsideTheTableAndTheRangeAreNeverHeld)
{
    HoldKey(SDL_SCANCODE_A, true);
    m_Keyboard.OnKey(KEY_EVENT_DOWN, 97);
    m_Keyboard.OnKey(KEY_EVENT_DOWN, 300);
    m_Keyboard.OnKey(KEY_EVENT_DOWN, -1);
    EXPECT_TRUE(m_Keyboard.WasPressed(97));
    EXPECT_FALSE(m_Keyboard.WasPressed(300));
    m_Keyboard.EndFrame();
    EXPECT_FALSE(m_Keyboard.IsDown(97));
}

TEST(DevicelessKeyboardTest, NothingIsEverDown)
{
    CKeyboard keyboard;
    keyboard.OnKey(KEY_EVENT_DOWN, 27);
    EXPECT_FALSE(keyboard.IsDown(27));
    EXPECT_FALSE(keyboard.AnyKeyPressed());
}
}  // namespace
