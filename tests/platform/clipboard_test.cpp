// Tests of the clipboard read: empty without a video subsystem, the text SDL holds with one.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/clipboard.h"
#include "platform/display.h"
#include "tests/support/envoverride.h"

TEST(ReadClipboardText, IsEmptyWithoutVideo)
{
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(ReadClipboardText(), "");
}

TEST(ReadClipboardText, GivesTheTextSDLHolds)
{
    CEnvironmentOverride environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_SetClipboardText("Caer \xC3\xA9lan"), 0) << SDL_GetError();
    EXPECT_EQ(ReadClipboardText(), "Caer \xC3\xA9lan");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
