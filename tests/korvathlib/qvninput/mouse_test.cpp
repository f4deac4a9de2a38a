// Tests of the mouse device: button, double-click and wheel events with their listeners, the pointer's
// motion and clamping, the speed, and loading the cursors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/qvninput/sdlmouse.h"
#include "tests/support/logcapture.h"
#include "tests/support/sdlvideo.h"
#include "tests/support/tempdir.h"

namespace {
class CRecordingListener : public CMouseListener
{
public:
    static std::string Text(const SMouseButtons& b)
    {
        auto point = [](SPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
        return point(b.left) + " " + point(b.right) + " " + point(b.middle);
    }
    void OnButtonDown(const SMouseButtons& b) override { m_Calls.push_back("down " + Text(b)); }
    void OnButtonUp(const SMouseButtons& b) override { m_Calls.push_back("up " + Text(b)); }
    void OnDoubleClick(const SMouseButtons& b) override { m_Calls.push_back("double " + Text(b)); }
    void OnMotion(SPoint p) override { m_Calls.push_back("motion " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnWheel(int32_t step) override { m_Calls.push_back("wheel " + std::to_string(step)); }

    std::vector<std::string> m_Calls;
};

class MouseTest : public CSdlVideoTest
{
protected:
    void SetUp() override
    {
        CSdlVideoTest::SetUp();
        m_Window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
        ASSERT_NE(m_Window, nullptr);
        for (CListenerList<CMouseListener>* list :
             {&m_Mouse.m_ButtonDownListeners, &m_Mouse.m_ButtonUpListeners, &m_Mouse.m_DoubleClickListeners,
              &m_Mouse.m_MotionListeners, &m_Mouse.m_WheelListeners})
            list->Add(&m_Listener);
        m_Mouse.SetArea({800, 600});
    }
    void TearDown() override
    {
        SDL_DestroyWindow(m_Window);
        CSdlVideoTest::TearDown();
    }

    SDL_Window* m_Window = nullptr;
    CSdlMouse m_Mouse{false};
    CRecordingListener m_Listener;
};

using MouseCalls = std::vector<std::string>;

TEST_F(MouseTest, ButtonEventsSetTheButtonsAndTellTheListeners)
{
    m_Mouse.OnMouseEvent(MOUSE_LEFT_DOWN, 3, 4);
    m_Mouse.OnMouseEvent(MOUSE_MIDDLE_DOWN, 5, 6);
    EXPECT_TRUE(m_Mouse.IsLeftDown());
    EXPECT_TRUE(m_Mouse.IsMiddleDown());
    EXPECT_FALSE(m_Mouse.IsRightDown());
    m_Mouse.OnMouseEvent(MOUSE_LEFT_UP, 7, 8);
    m_Mouse.OnMouseEvent(MOUSE_RIGHT_DOUBLE_CLICK, 9, 10);
    m_Mouse.OnMouseEvent(10, 0, 0);
    EXPECT_FALSE(m_Mouse.IsLeftDown());
    EXPECT_EQ(m_Listener.m_Calls, (MouseCalls{"down 3,4 -1,-1 -1,-1", "down -1,-1 -1,-1 5,6", "up 7,8 -1,-1 -1,-1",
                                              "double -1,-1 9,10 -1,-1"}));
    EXPECT_TRUE(m_Mouse.HadEvent());
}

TEST_F(MouseTest, TheWheelStepLastsUntilTheUpdateAfterTheNext)
{
    m_Mouse.OnMouseEvent(MOUSE_WHEEL, 0, 3);
    EXPECT_EQ(m_Mouse.GetWheelStep(), 1);
    m_Mouse.OnMouseEvent(MOUSE_WHEEL, 5, -2);
    m_Mouse.OnMouseEvent(MOUSE_WHEEL, 5, 0);
    EXPECT_EQ(m_Listener.m_Calls, (MouseCalls{"wheel 1", "wheel -1"}));
    EXPECT_EQ(m_Mouse.GetWheelStep(), -1);
    EXPECT_EQ(m_Mouse.GetWheelTotal(), 0);
    m_Mouse.Update();
    EXPECT_EQ(m_Mouse.GetWheelStep(), -1);
    EXPECT_FALSE(m_Mouse.HadEvent());
    m_Mouse.Update();
    EXPECT_EQ(m_Mouse.GetWheelStep(), 0);
    m_Mouse.SetWheelFactor(3);
    m_Mouse.OnMouseEvent(MOUSE_WHEEL, 0, -1);
    EXPECT_EQ(m_Mouse.GetWheelStep(), -3);
    EXPECT_EQ(m_Mouse.GetWheelTotal(), -3);
}

TEST_F(MouseTest, UpdateReportsMotionAndKeepsThePositionInTheArea)
{
    SDL_WarpMouseInWindow(m_Window, 100, 50);
    EXPECT_TRUE(m_Mouse.Update());
    EXPECT_EQ(m_Mouse.GetMotion(), (SPoint{100, 50}));
    EXPECT_FALSE(m_Mouse.Update());
    EXPECT_EQ(m_Mouse.GetMotion(), (SPoint{0, 0}));
    m_Mouse.SetArea({80, 600});
    SDL_WarpMouseInWindow(m_Window, 90, 60);
    EXPECT_TRUE(m_Mouse.Update());
    EXPECT_EQ(m_Listener.m_Calls, (MouseCalls{"motion 100,50", "motion 90,60"}));
    EXPECT_EQ(m_Mouse.GetPosition(), (SPoint{80, 60}));
    EXPECT_EQ(m_Mouse.GetSystemCursorPosition(), (SPoint{90, 60}));

    m_Mouse.SetArea({800, 600});
    m_Mouse.SetPosition({-5, 700});
    EXPECT_EQ(m_Mouse.GetPosition(), (SPoint{0, 600}));
    m_Mouse.SetArea({50, 40});
    m_Mouse.ClampPosition();
    EXPECT_EQ(m_Mouse.GetPosition(), (SPoint{0, 40}));
}

TEST_F(MouseTest, OnlySpeedsOneToFourAreTaken)
{
    EXPECT_EQ(m_Mouse.GetSpeed(), 5);
    for (int32_t speed : {3, 0, 5, -1})
        m_Mouse.SetSpeed(speed);
    EXPECT_EQ(m_Mouse.GetSpeed(), 3);
    m_Mouse.SetSpeed(1);
    EXPECT_EQ(m_Mouse.GetSpeed(), 1);
}

TEST_F(MouseTest, AListenerMayRemoveItselfWhileBeingTold)
{
    class CRemovingListener : public CMouseListener
    {
    public:
        explicit CRemovingListener(CMouse& mouse) : m_Mouse(mouse) {}
        void OnButtonDown(const SMouseButtons&) override
        {
            ++m_Told;
            m_Mouse.m_ButtonDownListeners.Remove(this);
        }
        CMouse& m_Mouse;
        int m_Told = 0;
    };
    CRemovingListener removing(m_Mouse);
    m_Mouse.m_ButtonDownListeners.Add(&removing);
    m_Mouse.OnMouseEvent(MOUSE_LEFT_DOWN, 1, 1);
    m_Mouse.OnMouseEvent(MOUSE_LEFT_DOWN, 1, 1);
    EXPECT_EQ(removing.m_Told, 1);
    EXPECT_EQ(m_Listener.m_Calls.size(), 2u);
    EXPECT_EQ(m_Mouse.m_ButtonDownListeners.GetCount(), 1);
}

TEST_F(MouseTest, UnreadableCursorFilesAreLoggedAndGiveTheArrow)
{
    CTempDir folder;
    const std::string bad = folder.WriteFile("bad.cur", "not a cursor");
    CLogCapture capture;
    m_Mouse.LoadCursors({"", (folder / "missing.cur").c_str(), bad.c_str()});
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].channel, uint32_t(LOG_KERNEL_RELEASE));
    EXPECT_EQ(capture.Lines()[0].text, "Error loading cursor: " + (folder / "missing.cur") + "\n");
    EXPECT_EQ(capture.Lines()[1].text, "Error loading cursor: " + bad + "\n");
}

TEST_F(MouseTest, SelectingTheCurrentCursorAgainChangesNothingExceptForTheFirst)
{
    m_Mouse.LoadCursors({});
    m_Mouse.SetCursor(3);
    EXPECT_EQ(m_Mouse.GetCursor(), 3);
    m_Mouse.SetCursor(16);
    m_Mouse.SetCursor(-1);
    EXPECT_EQ(m_Mouse.GetCursor(), 3);
    m_Mouse.SetCursor(0);
    m_Mouse.SetCursor(0);
    EXPECT_EQ(m_Mouse.GetCursor(), 0);
}
}  // namespace
