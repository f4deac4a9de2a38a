// Whether a desktop display exists, and SDL's dummy drivers for runs without one.
#pragma once

// DISPLAY or WAYLAND_DISPLAY is set and not empty.
bool HasDisplay();
// Without a display, and unless the user chose drivers, SDL gets its dummy video and audio drivers.
// True when it switched to them.
bool UseDummyDriversWithoutDisplay();
