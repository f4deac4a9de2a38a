// Windows cursor files (.cur, and the animated .ani, of which the first frame is used) turned into SDL
// cursor images.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvathlib/qvninput/mouse.h"

struct SDL_Surface;

// The first image of the file as a 32-bit ARGB surface (owned by the caller) with its hot spot. Images
// of 1 to 32 bits per pixel are read; transparency comes from the alpha of 32-bit images, else from the
// image's mask. Null for anything else: PNG images, truncated or inconsistent files, images larger than
// 256 × 256.
SDL_Surface* DecodeCursorFile(const uint8_t* data, size_t size, SPoint& hotSpot);
