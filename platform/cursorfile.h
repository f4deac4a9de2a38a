// Windows cursor files (.cur, and the animated .ani, of which the first frame is used) read into SDL
// cursors.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Cursor;
struct SDL_Surface;

// The point of a cursor image that is the pointer's position, in pixels from the top left.
struct SCursorHotSpot
{
    int32_t x = 0;
    int32_t y = 0;
};

// The first image of the file as a 32-bit ARGB surface (owned by the caller) with its hot spot. Images
// of 1 to 32 bits per pixel are read; transparency comes from the alpha of 32-bit images, else from the
// image's mask. Null for anything else: PNG images, truncated or inconsistent files, images larger than
// 256 × 256.
SDL_Surface* DecodeCursorFile(const uint8_t* data, size_t size, SCursorHotSpot& hotSpot);
// Reads the host file (not through the virtual file system). False when it cannot be read or is no
// cursor file; a readable file still gives no cursor when the video driver has no cursors (the dummy
// driver of headless runs).
bool LoadCursorFile(const char* path, SDL_Cursor*& cursor);
