// Fuzz target: reading the first image of a cursor file, plain or animated.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "platform/cursorfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SCursorHotSpot hotSpot;
    SDL_FreeSurface(DecodeCursorFile(data, size, hotSpot));
    return 0;
}
