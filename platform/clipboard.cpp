// The system clipboard through SDL.
#include "platform/clipboard.h"

#include <SDL.h>

std::string ReadClipboardText()
{
    char* text = SDL_GetClipboardText();
    if (text == nullptr)
        return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}
