// CGraphicsDevice: the device that shows frames in the main window, and the program's one.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

// This base is the null device of headless runs: it never can show a frame. Main thread only.
class CGraphicsDevice
{
public:
    virtual ~CGraphicsDevice();

    // False while nothing can be shown (the window minimised or hidden, or no display at all): the run
    // loop then sleeps instead of drawing.
    virtual bool IsReadyToPresent() const { return false; }
    // Shows the frame drawn since the last one.
    virtual void Present() {}
    // Whether textures must have power-of-two sizes; SDL's renderers take any size.
    virtual bool RequiresPowerOfTwoTextures() const { return false; }
};

// A device over SDL's renderer for the window.
class CSdlGraphicsDevice : public CGraphicsDevice
{
public:
    // Null when SDL cannot render into the window.
    static CSdlGraphicsDevice* Create(SDL_Window* window);
    ~CSdlGraphicsDevice() override;

    bool IsReadyToPresent() const override;
    void Present() override;

private:
    CSdlGraphicsDevice(SDL_Window* window, SDL_Renderer* renderer) : m_Window(window), m_Renderer(renderer) {}

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
};

// The device for the window: the null device without a window, on SDL's dummy video driver, or when
// SDL cannot render; the window starts cleared to black.
CGraphicsDevice* CreateGraphicsDevice(SDL_Window* window);

// The program's device; null before one is installed.
CGraphicsDevice* GetGraphicsDevice();
// Owns the device from now on and deletes a different previous one.
void SetGraphicsDevice(CGraphicsDevice* device);
