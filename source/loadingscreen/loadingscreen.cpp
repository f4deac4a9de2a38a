// The loading screen: its window, status, progress, tips and closing slide.
#include "source/loadingscreen/loadingscreen.h"

#include <SDL.h>

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/guilayer.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/graphics/textbox.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/localize.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/random.h"

namespace {
CWindow* LoadingWindow = nullptr;
// The graphics object that draws the layer while the window is open.
CGraphics* LoadingGraphics = nullptr;
CString CurrentTip;
double NextTipTime = 0.0;

CGuiLayer& Layer()
{
    static CGuiLayer layer;
    return layer;
}

CWindow* FindSub(const char* name)
{
    return LoadingWindow != nullptr ? LoadingWindow->FindSubWindow(name) : nullptr;
}

CTextBox* FindSubText(const char* window)
{
    CWindow* sub = FindSub(window);
    return sub != nullptr ? sub->FindTextBox("text") : nullptr;
}

struct SFramePiece
{
    const char* name;
    int32_t dx;
    int32_t dy;
};

// Left pieces move left, upper pieces up, and so on, in this order.
const SFramePiece FramePieces[] = {
    {"frame_LR_corner", 1, 1},
    {"frame_LL_corner", -1, 1},
    {"frame_UR_corner", 1, -1},
    {"frame_UL_corner", -1, -1},
    {"frame_bar_left_upper", -1, -1},
    {"frame_bar_left_upper_extension_1", -1, -1},
    {"frame_bar_left_upper_extension_2", -1, -1},
    {"frame_bar_left_lower", -1, 1},
    {"frame_bar_right_upper", 1, -1},
    {"frame_bar_right_upper_extension_1", 1, -1},
    {"frame_bar_right_upper_extension_2", 1, -1},
    {"frame_bar_right_lower", 1, 1},
    {"frame_bar_upper_right", 1, -1},
    {"frame_bar_upper_left", -1, -1},
    {"frame_bar_upper_left_extension_1", -1, -1},
    {"frame_bar_upper_left_extension_2", -1, -1},
    {"frame_bar_lower_right", 1, 1},
    {"frame_bar_lower_left", -1, 1},
    {"frame_bar_lower_left_extension_1", -1, 1},
    {"frame_bar_lower_left_extension_2", -1, 1},
};

int16_t Moved(int32_t coordinate, int32_t by)
{
    const int32_t moved = coordinate + by;
    return int16_t(moved < INT16_MIN ? INT16_MIN : moved > INT16_MAX ? INT16_MAX : moved);
}

void Move(CGuiObject& element, int32_t dx, int32_t dy)
{
    const SGuiPosition at = element.GetPosition();
    element.SetPosition({Moved(at.x, dx), Moved(at.y, dy)});
}
}  // namespace

CWindow* GetLoadingScreenWindow()
{
    return LoadingWindow;
}

CGuiLayer& GetLoadingScreenLayer()
{
    return Layer();
}

const CString& GetCurrentLoadingTip()
{
    return CurrentTip;
}

void OpenLoadingScreen(CGraphics& graphics, CGuiTypeRegistry& registry, bool quiet)
{
    if (LoadingWindow != nullptr)
        return;
    LoadingWindow = registry.CreateWindow("load_screen", &Layer());
    if (LoadingWindow == nullptr)
        return;
    LoadingGraphics = &graphics;
    graphics.AddLayer(&Layer());
    if (quiet) {
        LoadingWindow->ClearDrawingMark();
        return;
    }
    LoadingWindow->MarkForDrawing();
    graphics.DrawLoadingFrame(false);
    Layer().ClearFrameQueue();
    LoadingWindow->ClearDrawingMark();
}

void ActivateLoadingScreen()
{
    if (LoadingWindow == nullptr)
        return;
    LoadingWindow->MarkForDrawing();
    if (CWindow* status = FindSub("status"))
        status->MarkForDrawing();
}

void SetLoadingStatus(const CString& text)
{
    if (CTextBox* box = FindSubText("status"))
        box->SetText(text, 0);
}

void SetLoadingProgress(float fraction)
{
    CWindow* status = FindSub("status");
    if (status == nullptr)
        return;
    const int16_t width = int16_t(fraction * float(LoadingProgressWidth));
    CIcon* bar = status->FindIcon("progress");
    if (bar != nullptr)
        bar->SetSpriteValue(width);
    CIcon* left = status->FindIcon("progress_left");
    CIcon* right = status->FindIcon("progress_right");
    if (width == 0) {
        for (CIcon* cap : {left, right}) {
            if (cap != nullptr)
                cap->ClearDrawingMark();
        }
        return;
    }
    for (CIcon* cap : {left, right}) {
        if (cap != nullptr)
            cap->MarkForDrawing();
    }
    if (bar != nullptr && right != nullptr) {
        const SGuiPosition at = bar->GetPosition();
        right->SetPosition({Moved(at.x, int32_t(float(bar->GetSize().width) * fraction)), Moved(at.y, -1)});
    }
}

void PresentLoadingScreen(CGraphics& graphics)
{
    if (!graphics.CheckDevice() || LoadingWindow == nullptr)
        return;
    graphics.RenderInterfaceFrame();
    Layer().ClearFrameQueue();
}

void UpdateLoadingScreen(CGraphics& graphics, const CString& status, bool newPicture)
{
    if (!graphics.CheckDevice())
        return;
    if (LoadingWindow == nullptr) {
        graphics.DrawLoadingFrame(false);
        return;
    }
    const double now = GetPlatformTime();
    if (now > NextTipTime) {
        CurrentTip = PickLoadingTip();
        NextTipTime = now + LoadingTipSeconds;
        newPicture = true;
    }
    LoadingWindow->MarkForDrawing();
    if (CTextBox* box = FindSubText("status"))
        box->SetText(status, 0);
    if (CTextBox* box = FindSubText("tip"))
        box->SetText(CurrentTip, 0);
    graphics.DrawLoadingFrame(newPicture);
    Layer().ClearFrameQueue();
    LoadingWindow->ClearDrawingMark();
}

CString PickLoadingTip()
{
    int32_t count = 0;
    for (;; ++count) {
        const CString key = "LOADING_TIP_" + ToString(count);
        if (LocalizeKnownKey(key) == key)
            break;
    }
    if (count == 0)
        return CString();
    // Seeded from the performance counter: the choice owes nothing to the game's synchronised generator.
    uint32_t seed = uint32_t(SDL_GetPerformanceCounter());
    return LocalizeKnownKey("LOADING_TIP_" + ToString(GameRandom(seed) % count));
}

bool AnimateLoadingScreenFrame(float frameSeconds)
{
    if (LoadingWindow == nullptr)
        return false;
    int32_t step = int32_t(frameSeconds * 100.0f);
    if (step < 1)
        step = 1;
    for (const SFramePiece& piece : FramePieces) {
        if (CIcon* icon = LoadingWindow->FindIcon(piece.name))
            Move(*icon, piece.dx * step, piece.dy * step);
    }
    CWindow* status = FindSub("status");
    if (status != nullptr)
        Move(*status, 0, -step);
    if (CWindow* tip = FindSub("tip"))
        Move(*tip, 0, step);
    return status == nullptr || status->GetPosition().y >= -400;
}

void CloseLoadingScreen()
{
    if (LoadingWindow == nullptr)
        return;
    LoadingWindow->ClearDrawingMark();
    LoadingWindow->Release();
    LoadingWindow = nullptr;
    if (LoadingGraphics != nullptr)
        LoadingGraphics->RemoveLayer(&Layer());
    LoadingGraphics = nullptr;
}
