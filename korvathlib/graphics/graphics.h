// CGraphics: the graphics object: the device, the textures, the sprite and portrait types of the .gfx
// files, and the frames in which interface layers are drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/nametree.h"
#include "korvathlib/graphics/guiobject.h"

class CGraphicsDevice;
class CGraphicsSettings;
class CGuiLayer;
class CParser;
class CPersistent;
class CPortraitType;
class CSpriteType;
class CTextureHandler;
struct SDL_Window;

// Told when the device is lost and when it is back.
class CDeviceListener
{
public:
    virtual ~CDeviceListener();
    virtual void OnDeviceLost() {}
    virtual void OnDeviceRestored() {}
};

// Main thread only, except that the sprite types may be read from a loading thread once they are read.
class CGraphics
{
public:
    // Creates the device for the window (owned) and installs it as the program's device; the screen is the
    // size of the settings.
    CGraphics(SDL_Window* window, const CGraphicsSettings& settings);
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;
    // Uninstalls the device when it is still the program's, then deletes it.
    virtual ~CGraphics();

    int32_t GetScreenWidth() const { return m_ScreenWidth; }
    int32_t GetScreenHeight() const { return m_ScreenHeight; }
    CGraphicsDevice& GetDevice() const { return *m_Device; }
    CTextureHandler& GetTextureHandler() const { return *m_Textures; }

    // A .gfx file: each `spriteTypes` block holds entries that the type factory makes objects of; an
    // entry it does not know is reported and skipped. Other top-level keys (fonts, object types) are the
    // concern of other readers and are passed over.
    void ReadDefinitions(CParser& parser);
    // The sprite type of the name (ASCII letters in any case); a later definition of a name replaces the
    // earlier. Null when there is none.
    CSpriteType* FindSpriteType(const CString& name) const;
    const std::vector<std::unique_ptr<CSpriteType>>& GetSpriteTypes() const { return m_SpriteTypes; }
    std::vector<CPortraitType*> GetPortraitTypes() const;

    // The end of the set-up: every sprite type loads its texture.
    void FinishSetUp();
    // The textures of the sprite types of one load group.
    void LoadGroup(int32_t group);
    void UnloadGroup(int32_t group);
    // The loading phase's texture check of every sprite type.
    void ValidateSpriteTextures() const;

    // Whether a frame can be drawn now; a device that became usable again is reported as reset once.
    bool CheckDevice();
    // The report a state reads and clears after the device was reset.
    bool WasDeviceReset() const { return m_DeviceReset; }
    void ClearDeviceResetReport() { m_DeviceReset = false; }
    void AddDeviceListener(CDeviceListener* listener);
    void RemoveDeviceListener(CDeviceListener* listener);

    // Layers drawn by the interface frames, in the order added.
    void AddLayer(CGuiLayer* layer);
    void RemoveLayer(CGuiLayer* layer);
    const std::vector<CGuiLayer*>& GetLayers() const { return m_Layers; }
    // One frame of the loading screen: the game draws its loading picture first (a new one when asked).
    virtual void DrawLoadingFrame(bool newPicture);
    // One frame of the interface layers, presented.
    void RenderInterfaceFrame();
    // After a state's frame.
    void EndFrame();

    // What elements draw: a sprite of which shownWidth pixels are shown, a text.
    void DrawSprite(const CSpriteType* sprite, SGuiPosition at, int32_t shownWidth);
    void DrawText(const CString& text, SGuiPosition at);

protected:
    // The type object for an entry of a `spriteTypes` block; null for a keyword it does not know. The game
    // adds its own keywords.
    virtual std::unique_ptr<CPersistent> CreateType(int32_t keyword);
    // Takes a type the factory made once it has read its block.
    virtual void AddType(std::unique_ptr<CPersistent> type, int32_t keyword);
    void DrawLayers();

private:
    std::unique_ptr<CGraphicsDevice> m_Device;
    std::unique_ptr<CTextureHandler> m_Textures;
    std::vector<std::unique_ptr<CSpriteType>> m_SpriteTypes;
    std::vector<std::unique_ptr<CPortraitType>> m_PortraitTypes;
    CNameTree<CSpriteType*> m_SpriteNames{nullptr};
    std::vector<CGuiLayer*> m_Layers;
    std::vector<CDeviceListener*> m_DeviceListeners;
    int32_t m_ScreenWidth;
    int32_t m_ScreenHeight;
    bool m_DeviceUsable = true;
    bool m_DeviceReset = false;
};
