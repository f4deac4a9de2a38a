// CIdler: the default quit request.
#include "korvathlib/graphics/idler.h"

#include <SDL.h>

CIdler::~CIdler() = default;

void CIdler::RequestQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}
