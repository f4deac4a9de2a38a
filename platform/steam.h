// Steam: no Steam client exists on this platform, so the start-up call reports it absent.
#pragma once

// Always false: the Steam-dependent windows and the launcher act as without Steam.
bool StartSteam();
