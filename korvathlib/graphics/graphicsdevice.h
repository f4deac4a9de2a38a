// CGraphicsDevice: the device that shows frames in the main window, and the program's one.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

struct SDL_Window;
struct SDL_Renderer;

// One textured quad of a frame, in window pixels; visibleWidth pixels of it are shown from the left.
struct SDrawnQuad
{
    CString texture;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t visibleWidth = 0;
};

// One text of a frame at its box's top-left corner.
struct SDrawnText
{
    CString text;
    int32_t x = 0;
    int32_t y = 0;
};

// This base is the device of headless runs: it never shows a frame, but it draws into memory, so a
// frame's quads and texts can be read back. Main thread only.
class CGraphicsDevice
{
public:
    virtual ~CGraphicsDevice();

    // False while a window cannot show what is drawn (minimised or hidden): the run loop then sleeps
    // instead of drawing. The headless device is always ready: with nothing to wait for, its frames run at
    // full speed.
    virtual bool IsReadyToPresent() const { return true; }
    // Whether a frame can be drawn now: the headless device always draws into memory.
    virtual bool CanRender() const { return true; }
    // Starts a frame: what was drawn since the last Present is forgotten.
    virtual void BeginFrame();
    virtual void DrawQuad(const SDrawnQuad& quad);
    virtual void DrawText(const SDrawnText& text);
    // Shows the frame drawn since BeginFrame; it becomes the last presented frame.
    virtual void Present();
    // Whether textures must have power-of-two sizes; SDL's renderers take any size.
    virtual bool RequiresPowerOfTwoTextures() const { return false; }

    int32_t GetPresentedFrameCount() const { return m_PresentedFrames; }
    const std::vector<SDrawnQuad>& GetPresentedQuads() const { return m_PresentedQuads; }
    const std::vector<SDrawnText>& GetPresentedTexts() const { return m_PresentedTexts; }

private:
    std::vector<SDrawnQuad> m_Quads;
    std::vector<SDrawnText> m_Texts;
    std::vector<SDrawnQuad> m_PresentedQuads;
    std::vector<SDrawnText> m_PresentedTexts;
    int32_t m_PresentedFrames = 0;
};

// A device over SDL's renderer for the window: each quad is outlined, texts are not drawn.
class CSdlGraphicsDevice : public CGraphicsDevice
{
public:
    // Null when SDL cannot render into the window.
    static CSdlGraphicsDevice* Create(SDL_Window* window);
    ~CSdlGraphicsDevice() override;

    bool IsReadyToPresent() const override;
    bool CanRender() const override { return IsReadyToPresent(); }
    void DrawQuad(const SDrawnQuad& quad) override;
    void Present() override;

private:
    CSdlGraphicsDevice(SDL_Window* window, SDL_Renderer* renderer) : m_Window(window), m_Renderer(renderer) {}

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
};

// The device for the window: the headless device without a window, on SDL's dummy video driver, or when
// SDL cannot render; the window starts cleared to black.
CGraphicsDevice* CreateGraphicsDevice(SDL_Window* window);

// The program's device, which the run loop asks whether it can show frames; null before one is installed.
CGraphicsDevice* GetGraphicsDevice();
// Makes the device the program's (null: none). Not owned: its owner takes it out before deleting it.
void SetGraphicsDevice(CGraphicsDevice* device);
