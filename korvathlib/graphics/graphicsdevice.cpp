// CGraphicsDevice: the headless device, the SDL renderer device and the installed device.
#include "korvathlib/graphics/graphicsdevice.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <utility>

namespace {
CGraphicsDevice* InstalledDevice = nullptr;
}  // namespace

CGraphicsDevice::~CGraphicsDevice() = default;

void CGraphicsDevice::BeginFrame()
{
    m_Quads.clear();
    m_Texts.clear();
}

void CGraphicsDevice::DrawQuad(const SDrawnQuad& quad)
{
    m_Quads.push_back(quad);
}

void CGraphicsDevice::DrawText(const SDrawnText& text)
{
    m_Texts.push_back(text);
}

void CGraphicsDevice::Present()
{
    m_PresentedQuads = std::move(m_Quads);
    m_PresentedTexts = std::move(m_Texts);
    m_Quads.clear();
    m_Texts.clear();
    ++m_PresentedFrames;
}

CSdlGraphicsDevice* CSdlGraphicsDevice::Create(SDL_Window* window)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
        return nullptr;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return new CSdlGraphicsDevice(window, renderer);
}

CSdlGraphicsDevice::~CSdlGraphicsDevice()
{
    SDL_DestroyRenderer(m_Renderer);
}

bool CSdlGraphicsDevice::IsReadyToPresent() const
{
    const Uint32 flags = SDL_GetWindowFlags(m_Window);
    return (flags & SDL_WINDOW_SHOWN) != 0 && (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void CSdlGraphicsDevice::DrawQuad(const SDrawnQuad& quad)
{
    CGraphicsDevice::DrawQuad(quad);
    const SDL_Rect rect{quad.x, quad.y, quad.visibleWidth, quad.height};
    SDL_SetRenderDrawColor(m_Renderer, 160, 150, 120, 255);
    SDL_RenderDrawRect(m_Renderer, &rect);
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
}

void CSdlGraphicsDevice::Present()
{
    CGraphicsDevice::Present();
    SDL_RenderPresent(m_Renderer);
    SDL_RenderClear(m_Renderer);
}

CGraphicsDevice* CreateGraphicsDevice(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (window == nullptr || driver == nullptr || std::strcmp(driver, "dummy") == 0)
        return new CGraphicsDevice;
    CGraphicsDevice* device = CSdlGraphicsDevice::Create(window);
    return device != nullptr ? device : new CGraphicsDevice;
}

CGraphicsDevice* GetGraphicsDevice()
{
    return InstalledDevice;
}

void SetGraphicsDevice(CGraphicsDevice* device)
{
    InstalledDevice = device;
}
