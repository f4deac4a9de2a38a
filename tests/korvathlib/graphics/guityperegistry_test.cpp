// Tests of the GUI definitions of .gui files and the windows built from them: look-ups by name, placement
// by orientation and inheritance, list boxes, clicks and drawing through the headless device.
#include <gtest/gtest.h>

#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/graphics/button.h"
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/graphics/guilayer.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/graphics/listbox.h"
#include "korvathlib/graphics/textbox.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/graphics/windowtype.h"
#include "korvathlib/qvninput/eventpump.h"
#include "korvathlib/qvninput/mouse.h"
#include "tests/korvathlib/graphics/graphicsfixture.h"
#include "tests/support/logcapture.h"

namespace {
const char* const Sprites = R"(spriteTypes = {
    spriteType = { name = "GFX_entry" texturefile = "gfx/strip.dds" }
    spriteType = { name = "GFX_flag" texturefile = "gfx/square.dds" }
})";

const char* const Entry = R"(guitypes = {
    windowType = {
        name = "Entry"
        size = { x = 200 y = 30 }
        guiButtonType = { name = "select" spriteType = "GFX_entry" position = { x = 0 y = 0 } }
        iconType = { name = "flag" spriteType = "GFX_flag" position = { x = 10 y = 0 } }
        instantTextBoxType = { name = "name" position = { x = 50 y = 5 } maxWidth = 100 maxHeight = 20 text = "?" }
    }
    windowType = {
        name = "Box"
        position = { x = -100 y = -50 }
        orientation = "CENTER"
        size = { x = 200 y = 100 }
        listBoxType = { name = "list" position = { x = 0 y = 10 } size = { x = 200 y = 80 } spacing = 4 }
        windowType = { name = "inner" position = { x = 5 y = 6 } size = { x = 10 y = 10 } }
    }
})";

class GuiTypeRegistryTest : public CGraphicsTest
{
protected:
    void SetUp() override
    {
        CGraphicsTest::SetUp();
        ReadSprites(Sprites);
    }
};

TEST_F(GuiTypeRegistryTest, ALaterDefinitionOfANameReplacesTheEarlierInAnyLetterCase)
{
    CGuiTypeRegistry& registry =
        ReadGui({R"(guitypes = { windowType = { name = "Panel" size = { x = 10 y = 10 } } })",
                 R"(guitypes = { windowType = { name = "PANEL" size = { x = 20 y = 20 } } })"});
    const auto* panel = static_cast<const CWindowType*>(registry.FindType("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetSize().width, 20);
}

TEST_F(GuiTypeRegistryTest, UnknownDefinitionsAreReportedAndOtherTopLevelKeysPassedOver)
{
    CLogCapture capture;
    CGuiTypeRegistry& registry = ReadGui({R"(bitmapfonts = { font = { name = "x" } }
guitypes = {
    scrollbarType = { name = "bar" }
    windowType = { name = "Kept" }
})"});
    EXPECT_NE(registry.FindType("Kept"), nullptr);
    EXPECT_EQ(registry.FindType("bar"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines().front().text.find("Unexpected"), std::string::npos);
}

TEST_F(GuiTypeRegistryTest, AWindowOfNoDefinitionIsNoneAndAddsNothing)
{
    CGuiTypeRegistry& registry = ReadGui({Entry});
    CGuiLayer layer;
    EXPECT_EQ(registry.CreateWindow("Missing", &layer), nullptr);
    EXPECT_EQ(registry.CreateWindow("flag", &layer), nullptr) << "an icon's name is no window";
    EXPECT_TRUE(layer.GetWindows().empty());
}

TEST_F(GuiTypeRegistryTest, ChildrenAreFoundByNameAndKindAndPlacedByOrientation)
{
    CGuiTypeRegistry& registry = ReadGui({Entry});
    CGuiLayer layer;
    CWindow* box = registry.CreateWindow("Box", &layer);
    ASSERT_NE(box, nullptr);
    // The screen of the default settings is 1024 x 720: centred, the window's corner lies at (412, 310).
    EXPECT_EQ(box->GetPosition(), (SGuiPosition{412, 310}));
    EXPECT_NE(box->FindListBox("LIST"), nullptr);
    EXPECT_EQ(box->FindTextBox("list"), nullptr);
    ASSERT_NE(box->FindSubWindow("inner"), nullptr);
    EXPECT_EQ(box->FindSubWindow("inner")->GetScreenPosition(), (SGuiPosition{417, 316}));
    CLogCapture capture;
    EXPECT_EQ(box->FindSubWindow("outer"), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines().front().text, "Warning: Atempt to access nonexistant subwindow outer in window 2 Box\n");
}

TEST_F(GuiTypeRegistryTest, AWindowTakesWhatItLeavesOutFromItsParentChainAndAFullScreenOneTheScreen)
{
    CGuiTypeRegistry& registry = ReadGui({R"(guitypes = {
    windowType = { name = "Base" position = { x = 30 y = 40 } size = { x = 300 y = 200 } parent = "Loop" }
    windowType = { name = "Loop" parent = "Base" }
    windowType = { name = "Child" position = { x = 0 y = 20 } parent = "Base" }
    windowType = { name = "Whole" fullScreen = yes }
})"});
    const auto* child = static_cast<const CWindowType*>(registry.FindType("Child"));
    EXPECT_EQ(child->GetSize().width, 300);
    EXPECT_EQ(child->GetPosition(), (SGuiPosition{30, 40})) << "a coordinate of 0 counts as unset";
    const auto* loop = static_cast<const CWindowType*>(registry.FindType("Loop"));
    EXPECT_EQ(loop->GetSize().height, 200) << "two parents naming each other copy once and stop";
    const auto* whole = static_cast<const CWindowType*>(registry.FindType("Whole"));
    EXPECT_EQ(whole->GetSize().width, 1024);
    EXPECT_EQ(whole->GetSize().height, 720);
}

TEST_F(GuiTypeRegistryTest, ListEntriesStackAndAClickReachesTheElementOnTop)
{
    CGuiTypeRegistry& registry = ReadGui({Entry});
    CGuiLayer& layer = registry.GetLayer();
    CWindow* box = registry.CreateWindow("Box", &layer);
    CListBox* list = box->FindListBox("list");
    std::vector<int32_t> clicks;
    for (int32_t value : {7, 8}) {
        CWindow* entry = registry.CreateWindow("Entry", &layer);
        std::unique_ptr<CGuiObject> held = layer.Detach(*entry);
        for (CGuiObject* element : {static_cast<CGuiObject*>(entry->FindButton("select")),
                                    static_cast<CGuiObject*>(entry->FindIcon("flag"))}) {
            element->SetUserValue(value * (element->GetKind() == GUI_KIND_ICON ? 10 : 1));
            element->SetClickHandler([&clicks](CGuiObject& clicked) { clicks.push_back(clicked.GetUserValue()); });
        }
        list->AddEntry(std::move(held));
    }
    ASSERT_EQ(list->GetEntryCount(), 2);
    EXPECT_EQ(list->GetChildren()[1]->GetPosition().y, 34) << "30 pixels of the first entry and 4 of spacing";

    CMouse mouse;
    CInputEvent release;
    release.mouse = &mouse;
    release.action = INPUT_ACTION_RELEASED;
    release.button = INPUT_BUTTON_LEFT;
    const auto clickAt = [&](int32_t x, int32_t y) {
        mouse.SetArea({1024, 720});
        mouse.SetPosition({x, y});
        return registry.DispatchInput({release}, &mouse, nullptr);
    };
    // The box and its list start at (412, 310) and (412, 320); nothing takes clicks before it is drawn.
    EXPECT_FALSE(clickAt(430, 360));
    box->MarkForDrawing();
    EXPECT_TRUE(clickAt(415, 325));   // the first entry's button, left of the flag
    EXPECT_TRUE(clickAt(430, 360));   // the second entry's flag, drawn over its button
    EXPECT_FALSE(clickAt(700, 700));  // outside everything
    box->Hide();
    EXPECT_FALSE(clickAt(415, 325));
    EXPECT_EQ(clicks, (std::vector<int32_t>{7, 80}));
}

TEST_F(GuiTypeRegistryTest, MarkedWindowsAreDrawnThroughTheDeviceAndQueued)
{
    CGuiTypeRegistry& registry = ReadGui({Entry});
    CWindow* entry = registry.CreateWindow("Entry");
    entry->SetPosition({100, 200});
    m_Graphics->RenderInterfaceFrame();
    const CGraphicsDevice& device = m_Graphics->GetDevice();
    EXPECT_TRUE(device.GetPresentedQuads().empty()) << "an unmarked window is not drawn";
    entry->MarkForDrawing();
    entry->FindIcon("flag")->ClearDrawingMark();
    m_Graphics->RenderInterfaceFrame();
    ASSERT_EQ(device.GetPresentedQuads().size(), 1u);
    EXPECT_EQ(device.GetPresentedQuads()[0].texture, "gfx/strip.dds");
    EXPECT_EQ(device.GetPresentedQuads()[0].x, 100);
    ASSERT_EQ(device.GetPresentedTexts().size(), 1u);
    EXPECT_EQ(device.GetPresentedTexts()[0].text, "?");
    EXPECT_EQ(device.GetPresentedTexts()[0].x, 150);
    EXPECT_EQ(registry.GetLayer().GetFrameQueue().size(), 3u) << "the window, its button and its text";
    m_Graphics->EndFrame();
    EXPECT_TRUE(registry.GetLayer().GetFrameQueue().empty());
    EXPECT_EQ(device.GetPresentedFrameCount(), 2);
}
}  // namespace
