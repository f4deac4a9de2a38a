// Tests that an error box without a display writes its text to stderr and returns at once.
#include <gtest/gtest.h>

#include "platform/messagebox.h"
#include "tests/support/envoverride.h"

TEST(ShowErrorMessageBox, HeadlessWritesToStderr)
{
    CEnvironmentOverride environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    ShowErrorMessageBox("Caption", "Something failed: /x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: Something failed: /x\n");
}
