// Display detection and the headless SDL drivers.
#include "platform/display.h"

#include <cstdlib>

namespace {
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

bool HasDisplay()
{
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool UseDummyDriversWithoutDisplay()
{
    if (HasDisplay() || IsSet("SDL_VIDEODRIVER"))
        return false;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!IsSet("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}
