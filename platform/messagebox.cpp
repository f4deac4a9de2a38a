// Error message boxes through SDL, with the text always written to stderr first.
#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>

#include "platform/display.h"

void ShowErrorMessageBox(const char* caption, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (HasDisplay())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}
