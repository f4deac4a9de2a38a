// The loading screen: the window "load_screen" with its status text, progress bar and tip, drawn on
// demand while the main thread loads, and slid apart once the front end takes over.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CGraphics;
class CGuiLayer;
class CGuiTypeRegistry;
class CWindow;

// The width of the full progress bar, in pixels.
inline constexpr int32_t LoadingProgressWidth = 637;
// Seconds a tip stays before the next update picks another.
inline constexpr double LoadingTipSeconds = 15.0;

// Main thread only. Does nothing when the screen is open; otherwise makes the window into the screen's
// layer. Not quiet, it draws one frame at once (without a new picture); quiet, it only clears the
// window's drawing mark.
void OpenLoadingScreen(CGraphics& graphics, CGuiTypeRegistry& registry, bool quiet);
// Marks the window and its status box for drawing, for a caller that draws its own frames.
void ActivateLoadingScreen();
void SetLoadingStatus(const CString& text);
// The bar shows fraction x 637 pixels; at 0 its end caps are hidden, otherwise the right cap stands at
// the bar's x plus its width times the fraction, one pixel above the bar. Draws nothing.
void SetLoadingProgress(float fraction);
// One frame of the interface when the device can draw.
void PresentLoadingScreen(CGraphics& graphics);
// The status update while loading: the tip changes when its 15 seconds have passed (the first call
// always picks one), which also brings a new picture; then one frame is drawn. Without a window only the
// picture is drawn.
void UpdateLoadingScreen(CGraphics& graphics, const CString& status, bool newPicture);
// A tip of LOADING_TIP_0 ... LOADING_TIP_<n-1>, n being the first number without a text (counted anew
// at every pick); empty when there is no tip 0. The choice draws nothing from the game's generators.
CString PickLoadingTip();
// One step of the closing slide: every frame piece moves outwards by the frame time x 100 pixels (at
// least 1), the status box up and the tip box down by as much. False once the status box is above
// y = -400, and when there is no window.
bool AnimateLoadingScreenFrame(float frameSeconds);
// Deletes the window; nothing when the screen is closed.
void CloseLoadingScreen();

// The window; null while the screen is closed.
CWindow* GetLoadingScreenWindow();
CGuiLayer& GetLoadingScreenLayer();
// The tip shown last.
const CString& GetCurrentLoadingTip();
