// CGameGraphics: the game's graphics object: the engine's with the loading pictures of
// gfx/loadingscreens and the flag textures of gfx/flags.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/graphics/graphics.h"

class CGameGraphics : public CGraphics
{
public:
    static constexpr const char* LoadingScreenFolder = "gfx/loadingscreens";
    static constexpr const char* FlagFolder = "gfx/flags";

    // Loads the first loading picture.
    CGameGraphics(SDL_Window* window, const CGraphicsSettings& settings);
    ~CGameGraphics() override;

    // Lists the ".dds" pictures, ordered by the number after the first '_' of their names, and loads one:
    // the first without randomness; with it, one of the middle ones, or (with even odds, until it has been
    // shown once) the last. A picture that cannot be loaded is logged and none is shown.
    void LoadLoadingScreen(bool random);
    // The picture shown behind the loading screen; empty when none is loaded.
    const CString& GetLoadingPicture() const { return m_LoadingPicture; }
    const std::vector<CString>& GetLoadingScreenFiles() const { return m_LoadingScreenFiles; }

    // The picture (a new one when asked), the layers, presented.
    void DrawLoadingFrame(bool newPicture) override;

    // The flag pictures of the titles: deferred, on a loading thread, they are only found, and the
    // textures are registered later on the main thread; true when that registration is still to come.
    bool LoadFlagTextures(bool deferred);
    bool HasFlagTexturesToLoad() const { return m_FlagTexturesPending; }
    int32_t GetFlagTextureCount() const { return int32_t(m_FlagFiles.size()); }

private:
    std::vector<CString> m_LoadingScreenFiles;
    CString m_LoadingPicture;
    int32_t m_LoadingPictureSlot = -1;
    std::vector<CString> m_FlagFiles;
    bool m_LastPictureShown = false;
    bool m_FlagTexturesPending = false;
};

// The number a loading picture is ordered by: the digits after the first '_' of its name up to the next
// '_' or '.'; without a '_', the digits at the start of the name. 0 when there are none.
int32_t LoadingScreenNumber(const CString& fileName);
