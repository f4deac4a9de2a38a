// Tests of the loading screen on the sample world's definition, drawn through the headless device: tips,
// the progress bar, the closing slide and the frames it draws.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/graphics/textbox.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/platformfactory.h"
#include "source/loadingscreen/loadingscreen.h"
#include "source/orvelgraphicalmap/gamegraphics.h"
#include "tests/support/sampleworld.h"
#include "tests/support/textdatabase.h"
#include "tests/support/vfsfixture.h"

namespace {
const char* const FiveTips = "LOADING_TIP_0;Tip zero;\nLOADING_TIP_1;Tip one;\nLOADING_TIP_2;Tip two;\n"
                             "LOADING_TIP_3;Tip three;\nLOADING_TIP_4;Tip four;\nLOADING_TIP_6;Tip six;\n";

class LoadingScreenTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        // The tips change by the platform clock: a running one.
        CPlatformFactory::Install(new CDesktopPlatformFactory);
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
        for (const char* file : {"interface/loadingscreen.gfx"}) {
            CParser parser(new CTextLexer(CString(file)), "UNNAMED_SESSION", true);
            m_Graphics->ReadDefinitions(parser);
        }
        m_Graphics->FinishSetUp();
        m_Registry = std::make_unique<CGuiTypeRegistry>(*m_Graphics);
        CParser parser(new CTextLexer(CString("interface/loadingscreen.gui")), "UNNAMED_SESSION", true);
        m_Registry->Read(parser);
        m_Registry->ResolveAll();
    }
    void TearDown() override
    {
        CloseLoadingScreen();
        m_Registry.reset();
        m_Graphics.reset();
        CVirtualFileSystemTest::TearDown();
    }

    CWindow& Open()
    {
        OpenLoadingScreen(*m_Graphics, *m_Registry, false);
        EXPECT_NE(GetLoadingScreenWindow(), nullptr);
        return *GetLoadingScreenWindow();
    }

    CGraphicsSettings m_Settings;
    std::unique_ptr<CGameGraphics> m_Graphics;
    std::unique_ptr<CGuiTypeRegistry> m_Registry;
};

TEST_F(LoadingScreenTest, TipsAreTheKeysFromZeroToTheFirstMissingOne)
{
    CInstalledTextDatabase texts(FiveTips);
    std::set<std::string> picked;
    for (int i = 0; i < 300; ++i)
        picked.insert(PickLoadingTip());
    const std::set<std::string> five = {"Tip zero", "Tip one", "Tip two", "Tip three", "Tip four"};
    for (const std::string& tip : picked)
        EXPECT_TRUE(five.count(tip) == 1) << tip;
    EXPECT_GE(picked.size(), 2u) << "the pick varies";
}

TEST_F(LoadingScreenTest, WithoutTipZeroThereIsNoTip)
{
    CInstalledTextDatabase texts("LOADING_TIP_1;Tip one;\n");
    EXPECT_EQ(PickLoadingTip(), "");
}

TEST_F(LoadingScreenTest, TheProgressBarShowsItsShareOf637PixelsAndItsCaps)
{
    CWindow& window = Open();
    CWindow* status = window.FindSubWindow("status");
    ASSERT_NE(status, nullptr);
    CIcon* bar = status->FindIcon("progress");
    CIcon* left = status->FindIcon("progress_left");
    CIcon* right = status->FindIcon("progress_right");
    ASSERT_TRUE(bar != nullptr && left != nullptr && right != nullptr);
    window.MarkForDrawing();

    SetLoadingProgress(1.0f);
    EXPECT_EQ(bar->GetShownWidth(), 637);
    EXPECT_EQ(right->GetPosition().x, bar->GetPosition().x + 637);
    EXPECT_EQ(right->GetPosition().y, bar->GetPosition().y - 1);
    EXPECT_TRUE(left->IsMarkedForDrawing());

    SetLoadingProgress(0.5f);
    EXPECT_EQ(bar->GetShownWidth(), 318);

    SetLoadingProgress(0.0f);
    EXPECT_EQ(bar->GetShownWidth(), 0);
    EXPECT_FALSE(left->IsMarkedForDrawing());
    EXPECT_FALSE(right->IsMarkedForDrawing());
}

TEST_F(LoadingScreenTest, TheClosingSlideMovesEveryPieceOutwardsByTheFrameTimeAtLeastOnePixel)
{
    CWindow& window = Open();
    const auto positions = [&window] {
        std::vector<SGuiPosition> at;
        for (const auto& child : window.GetChildren())
            at.push_back(child->GetPosition());
        return at;
    };
    for (const auto& [seconds, pixels] : {std::pair{0.004f, 1}, {0.05f, 5}}) {
        const std::vector<SGuiPosition> before = positions();
        ASSERT_TRUE(AnimateLoadingScreenFrame(seconds));
        const std::vector<SGuiPosition> after = positions();
        for (size_t i = 0; i < before.size(); ++i) {
            const CGuiObject& piece = *window.GetChildren()[i];
            const std::string name = piece.GetName();
            const int32_t dx = after[i].x - before[i].x;
            const int32_t dy = after[i].y - before[i].y;
            if (name == "status" || name == "tip") {
                EXPECT_EQ(dx, 0) << name;
                EXPECT_EQ(dy, name == "status" ? -pixels : pixels) << name;
                continue;
            }
            const bool left = name.find("_LL_") != std::string::npos || name.find("_UL_") != std::string::npos ||
                              name.find("_left") != std::string::npos;
            const bool upper = name.find("_UR_") != std::string::npos || name.find("_UL_") != std::string::npos ||
                               name.find("upper") != std::string::npos;
            EXPECT_EQ(dx, left ? -pixels : pixels) << name;
            EXPECT_EQ(dy, upper ? -pixels : pixels) << name;
        }
    }
    // The status box ends its way once it has left the top of the screen.
    int32_t frames = 0;
    while (AnimateLoadingScreenFrame(1.0f))
        ++frames;
    EXPECT_LT(window.FindSubWindow("status")->GetPosition().y, -400);
    EXPECT_GT(frames, 0);
}

TEST_F(LoadingScreenTest, UpdatesWithinFifteenSecondsKeepTheTipAndEachDrawsAFrame)
{
    CWindow& window = Open();
    const int32_t framesAtOpen = m_Graphics->GetDevice().GetPresentedFrameCount();
    {
        CInstalledTextDatabase texts(FiveTips);
        UpdateLoadingScreen(*m_Graphics, "Reading", false);
    }
    const std::string tip = GetCurrentLoadingTip();
    EXPECT_EQ(tip.rfind("Tip ", 0), 0u);
    // Other tips now: a pick would show one of them.
    CInstalledTextDatabase others("LOADING_TIP_0;Other;\n");
    UpdateLoadingScreen(*m_Graphics, "Still reading", false);
    EXPECT_EQ(GetCurrentLoadingTip(), tip);
    EXPECT_EQ(window.FindSubWindow("tip")->FindTextBox("text")->GetText(), tip);
    EXPECT_EQ(window.FindSubWindow("status")->FindTextBox("text")->GetText(), "Still reading");

    const CGraphicsDevice& device = m_Graphics->GetDevice();
    EXPECT_EQ(device.GetPresentedFrameCount(), framesAtOpen + 2);
    ASSERT_FALSE(device.GetPresentedQuads().empty());
    EXPECT_EQ(device.GetPresentedQuads().front().texture.rfind("gfx/loadingscreens/", 0), 0u)
        << "the loading picture first, behind the window";
    bool statusDrawn = false;
    for (const SDrawnText& text : device.GetPresentedTexts())
        statusDrawn = statusDrawn || text.text == "Still reading";
    EXPECT_TRUE(statusDrawn);
    EXPECT_FALSE(window.IsMarkedForDrawing()) << "the mark lasts one frame";
}

TEST_F(LoadingScreenTest, AQuietOpenDrawsNothingAndClosingTwiceIsHarmless)
{
    OpenLoadingScreen(*m_Graphics, *m_Registry, true);
    ASSERT_NE(GetLoadingScreenWindow(), nullptr);
    EXPECT_FALSE(GetLoadingScreenWindow()->IsMarkedForDrawing());
    EXPECT_EQ(m_Graphics->GetDevice().GetPresentedFrameCount(), 0);
    ActivateLoadingScreen();
    EXPECT_TRUE(GetLoadingScreenWindow()->IsMarkedForDrawing());
    CloseLoadingScreen();
    EXPECT_EQ(GetLoadingScreenWindow(), nullptr);
    CloseLoadingScreen();
    EXPECT_FALSE(AnimateLoadingScreenFrame(0.1f));
}
}  // namespace
