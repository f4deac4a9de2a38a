// Tests of the event pump fed with SDL events: key and text input, the window-management keys, mouse
// buttons with the pump's own double clicks, the wheel, window events and quitting.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "korvathlib/graphics/idler.h"
#include "korvathlib/graphics/windowservices.h"
#include "korvathlib/qvninput/eventpump.h"
#include "korvathlib/qvninput/sdlkeyboard.h"
#include "korvathlib/qvninput/sdlmouse.h"
#include "tests/support/sdlvideo.h"

namespace {
// Every call of the pump as a short text.
class CInputRecordingIdler : public CIdler
{
public:
    void HandleInput(const CInputEvent& event) override
    {
        if (event.fromKeyboard)
            m_Calls.push_back((event.isCharacter ? "text " : "key ") + std::to_string(event.code));
        else
            m_Calls.push_back("mouse " + std::to_string(event.action) + " " + std::to_string(event.button));
    }
    void RequestQuit() override
    {
        m_Calls.push_back("quit request");
        CIdler::RequestQuit();
    }
    void AltTab() override { m_Calls.push_back("alt tab"); }
    void AltEnter() override { m_Calls.push_back("alt enter"); }
    void WindowsKeyDown() override { m_Calls.push_back("windows down"); }
    void WindowResized(int32_t width, int32_t height) override
    {
        m_Calls.push_back("resized " + std::to_string(width) + "x" + std::to_string(height));
    }
    void FocusChanged(bool gained) override { m_Calls.push_back(gained ? "focus gained" : "focus lost"); }

    std::vector<std::string> m_Calls;
};

class EventPumpTest : public CSdlVideoTest
{
protected:
    void SetUp() override
    {
        CSdlVideoTest::SetUp();
        // The pending double click is the pump's, program-wide: motion clears what an earlier test left.
        PushType(SDL_MOUSEMOTION);
        Pump();
    }

    bool Pump() { return PumpEvents(&m_State, m_Mouse, m_Keyboard); }
    std::vector<std::string> PumpCalls()
    {
        m_State.m_Calls.clear();
        EXPECT_FALSE(Pump());
        return m_State.m_Calls;
    }
    static int32_t QueuedQuits() { return SDL_PeepEvents(nullptr, 16, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT); }

    CInputRecordingIdler m_State;
    CSdlMouse m_Mouse{false};
    CSdlKeyboard m_Keyboard;
};

using InputCalls = std::vector<std::string>;

TEST_F(EventPumpTest, OnlyKeysOfTheInterfaceTableArriveAsKeyEvents)
{
    // A letter key is text only; Escape, F5 and Delete are key events; Ctrl+C is a key event, not text.
    PushKeyDown(SDL_SCANCODE_A);
    PushText("a");
    PushKeyDown(SDL_SCANCODE_ESCAPE);
    PushKeyDown(SDL_SCANCODE_F5);
    PushKeyDown(SDL_SCANCODE_DELETE);
    EXPECT_EQ(PumpCalls(), (InputCalls{"text 97", "key 27", "key 62", "key 127"}));
    EXPECT_TRUE(m_Keyboard.WasPressed(27));
    EXPECT_FALSE(m_Keyboard.WasPressed(97));

    PushKeyDown(SDL_SCANCODE_LCTRL);
    PushKeyDown(SDL_SCANCODE_C);
    PushText("c");
    PushKeyDown(SDL_SCANCODE_A);
    EXPECT_EQ(PumpCalls(), (InputCalls{"key 224", "key 99"}));
    EXPECT_TRUE(m_Keyboard.IsCtrlDown());
}

TEST_F(EventPumpTest, TextGivesTheFirstCharacterOfOneOrTwoBytes)
{
    PushText("xyz");
    PushText("\xC3\xA9");
    PushText("\xE2\x82\xAC");
    // Tab is a command even as text.
    PushText("\t");
    EXPECT_EQ(PumpCalls(), (InputCalls{"text 120", "text 233", "text 0"}));
}

TEST_F(EventPumpTest, CtrlWithAltStillTypes)
{
    PushKeyDown(SDL_SCANCODE_RCTRL);
    PushKeyDown(SDL_SCANCODE_RALT);
    PushText("@");
    EXPECT_EQ(PumpCalls(), (InputCalls{"key 228", "key 230", "text 64"}));
}

TEST_F(EventPumpTest, WindowManagementKeysNeedTheirModifierHeldInSdl)
{
    PushKeyDown(SDL_SCANCODE_TAB);
    PushKeyDown(SDL_SCANCODE_RETURN);
    EXPECT_EQ(PumpCalls(), (InputCalls{"key 9", "key 13"}));

    HoldKey(SDL_SCANCODE_LALT, true);
    PushKeyDown(SDL_SCANCODE_TAB);
    PushKeyDown(SDL_SCANCODE_RETURN);
    PushKeyDown(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(PumpCalls(), (InputCalls{"alt tab", "key 9", "alt enter", "key 13", "alt enter", "key 88"}));
    HoldKey(SDL_SCANCODE_LALT, false);

    HoldKey(SDL_SCANCODE_LGUI, true);
    PushKeyDown(SDL_SCANCODE_DOWN);
    EXPECT_EQ(PumpCalls(), (InputCalls{"windows down", "key 81"}));
}

TEST_F(EventPumpTest, AltF4WithTheDefaultQuitRequestLeavesTwoQuitEvents)
{
    HoldKey(SDL_SCANCODE_LALT, true);
    PushKeyDown(SDL_SCANCODE_F4);
    PushKeyDown(SDL_SCANCODE_ESCAPE);
    // Events posted while the queue is drained wait for the next pump.
    EXPECT_EQ(PumpCalls(), (InputCalls{"quit request", "key 61", "key 27"}));
    EXPECT_EQ(QueuedQuits(), 2);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(QueuedQuits(), 1);
}

TEST_F(EventPumpTest, AQuitEndsThePumpAndLeavesLaterEventsQueued)
{
    PushKeyDown(SDL_SCANCODE_ESCAPE);
    PushType(SDL_QUIT);
    PushKeyDown(SDL_SCANCODE_F1);
    EXPECT_TRUE(Pump());
    EXPECT_EQ(m_State.m_Calls, (InputCalls{"key 27"}));
    EXPECT_EQ(PumpCalls(), (InputCalls{"key 58"}));
}

TEST_F(EventPumpTest, WithoutAStateNothingIsTaken)
{
    PushType(SDL_QUIT);
    EXPECT_FALSE(PumpEvents(nullptr, m_Mouse, m_Keyboard));
    EXPECT_EQ(QueuedQuits(), 1);
}

TEST_F(EventPumpTest, ASecondPressInTimeIsADoubleClick)
{
    PushButton(true, SDL_BUTTON_LEFT, 10, 20);
    PushButton(false, SDL_BUTTON_LEFT, 10, 20);
    PushButton(true, SDL_BUTTON_LEFT, 10, 20);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 1", "mouse 4 1", "mouse 5 1"}));
    // The pair is used up: the next press starts again.
    PushButton(true, SDL_BUTTON_LEFT, 10, 20);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 1"}));
}

TEST_F(EventPumpTest, MotionOrAnotherButtonCancelsTheDoubleClick)
{
    PushButton(true, SDL_BUTTON_LEFT, 1, 1);
    PushType(SDL_MOUSEMOTION);
    PushButton(true, SDL_BUTTON_LEFT, 1, 1);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 1", "mouse 3 1"}));
    PushType(SDL_MOUSEMOTION);

    PushButton(true, SDL_BUTTON_LEFT, 1, 1);
    PushButton(true, SDL_BUTTON_RIGHT, 1, 1);
    PushButton(true, SDL_BUTTON_RIGHT, 1, 1);
    PushButton(true, SDL_BUTTON_MIDDLE, 1, 1);
    PushButton(true, SDL_BUTTON_X1, 1, 1);
    PushButton(true, SDL_BUTTON_MIDDLE, 1, 1);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 1", "mouse 3 2", "mouse 5 2", "mouse 3 3", "mouse 5 3"}));
}

TEST_F(EventPumpTest, ThePendingDoubleClickRunsOut)
{
    PushButton(true, SDL_BUTTON_LEFT, 1, 1);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(DoubleClickMilliseconds + 20));
    PushButton(true, SDL_BUTTON_LEFT, 1, 1);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 1"}));
}

TEST_F(EventPumpTest, ButtonsAndTheWheelReachTheMouse)
{
    PushButton(true, SDL_BUTTON_RIGHT, 5, 6);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 3 2"}));
    EXPECT_TRUE(m_Mouse.IsRightDown());
    EXPECT_TRUE(m_Mouse.HadEvent());
    PushButton(false, SDL_BUTTON_RIGHT, 5, 6);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.x = 7;
    wheel.wheel.y = -3;
    SDL_PushEvent(&wheel);
    EXPECT_EQ(PumpCalls(), (InputCalls{"mouse 4 2", "mouse 3 4"}));
    EXPECT_FALSE(m_Mouse.IsRightDown());
    EXPECT_EQ(m_Mouse.GetWheelStep(), -1);
    EXPECT_EQ(m_Mouse.GetWheelTotal(), -1);
}

TEST_F(EventPumpTest, WindowEventsKeepTheActiveFlagAndReachTheState)
{
    CWindowServices& window = CWindowServices::Instance();
    window.SetValue(1);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(PumpCalls(), InputCalls{});
    EXPECT_EQ(window.GetValue(), 0);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(PumpCalls(), InputCalls{});
    EXPECT_EQ(window.GetValue(), 1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(PumpCalls(), (InputCalls{"focus lost"}));
    EXPECT_EQ(window.GetValue(), 0);
    PushWindowEvent(SDL_WINDOWEVENT_RESIZED, 800, 600);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(PumpCalls(), (InputCalls{"resized 800x600", "focus gained"}));
    EXPECT_EQ(window.GetValue(), 1);
    window.SetValue(0);
    PushButton(true, SDL_BUTTON_X2, 0, 0);
    EXPECT_EQ(PumpCalls(), InputCalls{});
    EXPECT_EQ(window.GetValue(), 1);
}

TEST_F(EventPumpTest, ClosingTheWindowQuitsOnTheNextPump)
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(PumpCalls(), InputCalls{});
    EXPECT_TRUE(Pump());
}

TEST_F(EventPumpTest, GainingFocusDropsModifiersNoLongerHeld)
{
    SDL_SetModState(SDL_Keymod(KMOD_LALT | KMOD_LSHIFT));
    HoldKey(SDL_SCANCODE_LSHIFT, true);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PumpCalls();
    EXPECT_EQ(SDL_GetModState(), KMOD_LSHIFT);
    HoldKey(SDL_SCANCODE_LSHIFT, false);
    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    PumpCalls();
    EXPECT_EQ(SDL_GetModState(), KMOD_NONE);
}

TEST_F(EventPumpTest, DroppedFilesGoToTheHandler)
{
    std::vector<std::string> dropped;
    PushType(SDL_DROPFILE);
    SetDropHandler(
        [](void* context, const char* path) { static_cast<std::vector<std::string>*>(context)->push_back(path); },
        &dropped);
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/tmp/dropped.vlm");
    SDL_PushEvent(&drop);
    PumpCalls();
    SetDropHandler(nullptr, nullptr);
    EXPECT_EQ(dropped, std::vector<std::string>{"/tmp/dropped.vlm"});
}
}  // namespace
