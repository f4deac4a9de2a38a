// CGameGraphics: the loading pictures and the flag textures.
#include "source/orvelgraphicalmap/gamegraphics.h"

#include <SDL.h>

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/random.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/main/gamelogchannel.h"

namespace {
// Seeded from the performance counter: the picture's choice never touches the game's synchronised
// generator.
uint32_t DrawLoadingScreenRandom()
{
    uint32_t seed = uint32_t(SDL_GetPerformanceCounter());
    return uint32_t(GameRandom(seed));
}
}  // namespace

int32_t LoadingScreenNumber(const CString& fileName)
{
    const size_t underscore = fileName.find('_');
    size_t at = underscore == CString::npos ? 0 : underscore + 1;
    int32_t number = 0;
    for (; at < fileName.size() && fileName[at] >= '0' && fileName[at] <= '9'; ++at) {
        if (number > (INT32_MAX - 9) / 10)
            break;
        number = number * 10 + (fileName[at] - '0');
    }
    return number;
}

CGameGraphics::CGameGraphics(SDL_Window* window, const CGraphicsSettings& settings) : CGraphics(window, settings)
{
    LoadLoadingScreen(false);
}

CGameGraphics::~CGameGraphics() = default;

void CGameGraphics::LoadLoadingScreen(bool random)
{
    m_LoadingScreenFiles.clear();
    CVirtualFileSystem::ListFiles(LoadingScreenFolder, m_LoadingScreenFiles, ".dds", 0);
    std::stable_sort(m_LoadingScreenFiles.begin(), m_LoadingScreenFiles.end(), [](const CString& a, const CString& b) {
        return LoadingScreenNumber(a) < LoadingScreenNumber(b);
    });
    const int32_t count = int32_t(m_LoadingScreenFiles.size());
    if (count == 0)
        return;
    GetTextureHandler().ReleaseTexture(m_LoadingPictureSlot);
    m_LoadingPictureSlot = -1;
    m_LoadingPicture.clear();
    int32_t index = 0;
    if (random && count < 3) {
        // No middle pictures to choose from: any of them.
        index = int32_t(DrawLoadingScreenRandom() % uint32_t(count));
    } else if (random) {
        // The first picture is the start-up's own; the last is shown at most once by chance.
        const uint32_t middle = uint32_t(count - 2);
        if (!m_LastPictureShown && DrawLoadingScreenRandom() % 2 == 0) {
            index = count - 1;
            m_LastPictureShown = true;
        } else {
            index = 1 + int32_t(DrawLoadingScreenRandom() % middle);
        }
    }
    const CString file = CString(LoadingScreenFolder) + "/" + m_LoadingScreenFiles[size_t(index)];
    m_LoadingPictureSlot = GetTextureHandler().LoadTexture(file);
    if (m_LoadingPictureSlot < 0) {
        LOG_LINE(LOG_GRAPHICS) << "GfxCreateTextureFromFile failed with error: " << file << std::endl;
        return;
    }
    m_LoadingPicture = file;
}

void CGameGraphics::DrawLoadingFrame(bool newPicture)
{
    if (newPicture)
        LoadLoadingScreen(true);
    CGraphicsDevice& device = GetDevice();
    device.BeginFrame();
    if (!m_LoadingPicture.empty())
        device.DrawQuad({m_LoadingPicture, 0, 0, GetScreenWidth(), GetScreenHeight(), GetScreenWidth()});
    DrawLayers();
    device.Present();
}

bool CGameGraphics::LoadFlagTextures(bool deferred)
{
    if (deferred) {
        m_FlagFiles.clear();
        std::vector<CString> files;
        for (const char* extension : {".tga", ".dds"}) {
            CVirtualFileSystem::ListFiles(FlagFolder, files, extension, 0);
            m_FlagFiles.insert(m_FlagFiles.end(), files.begin(), files.end());
        }
        m_FlagTexturesPending = true;
        return true;
    }
    // The atlases of the flags are the map view's; until it builds them, the flags found are all there is.
    m_FlagTexturesPending = false;
    return false;
}
