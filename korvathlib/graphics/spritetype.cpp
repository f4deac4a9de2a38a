// CSpriteType: the keys of a sprite entry, its texture and the texture check of the loading phase.
#include "korvathlib/graphics/spritetype.h"

#include <algorithm>

#include "korvathlib/base/debugscripts.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
enum ESpriteKey : int32_t
{
    SPRITE_KEY_NAME = KW_name,
    SPRITE_KEY_NO_OF_FRAMES = KW_noOfFrames,
    SPRITE_KEY_TEXTURE_FILE = KW_textureFile,
    SPRITE_KEY_TEXTURE_FILE_1 = KW_textureFile1,
    SPRITE_KEY_TEXTURE_FILE_2 = KW_textureFile2,
    SPRITE_KEY_SIZE = KW_size,
    SPRITE_KEY_DEFAULT_ANIMATION_TIME = KW_defaultAnimationTime,
    SPRITE_KEY_EFFECT_FILE = KW_effectFile,
    SPRITE_KEY_TRANSPARENCE_CHECK = KW_transparencecheck,
    SPRITE_KEY_CLICK_SOUND = KW_clicksound,
    SPRITE_KEY_LOAD_TYPE = KW_loadType,
    SPRITE_KEY_NO_REF_COUNT = KW_norefcount,
    SPRITE_KEY_ALLWAYS_TRANSPARENT = KW_allwaystransparent,
    SPRITE_KEY_ALWAYS_TRANSPARENT = KW_alwaystransparent,
    SPRITE_KEY_LAZY_LOAD = KW_lazy_load,
    SPRITE_KEY_IGNORE_TEXTURE_EXISTANCE = KW_ignore_texture_existance,
};

// The name without its extension (cut at the last '.'), backslashes turned into slashes.
CString TextureStem(const CString& file)
{
    CString stem = file;
    std::replace(stem.begin(), stem.end(), '\\', '/');
    const size_t dot = stem.find_last_of('.');
    return dot == CString::npos ? stem : CString(stem.substr(0, dot));
}
}  // namespace

CSpriteType::CSpriteType(int32_t keyword)
{
    SetKeyword(keyword);
}

CSpriteType::~CSpriteType() = default;

int32_t CSpriteType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case SPRITE_KEY_NAME:
        parser.ReadString(m_Name);
        return 0;
    case SPRITE_KEY_NO_OF_FRAMES: {
        uint32_t frames = m_FrameCount;
        // A picture is at least one frame: the frame width divides by the count.
        if (parser.ReadUInt(frames) && frames > 0)
            m_FrameCount = frames;
        return 0;
    }
    case SPRITE_KEY_TEXTURE_FILE:
    case SPRITE_KEY_TEXTURE_FILE_1:
        parser.ReadString(m_TextureFile);
        m_IgnoreTextureExistence = false;
        return 0;
    case SPRITE_KEY_TEXTURE_FILE_2:
        parser.ReadString(m_BackgroundFile);
        return 0;
    case SPRITE_KEY_SIZE:
        parser.ReadPoint(m_GivenSize.width, m_GivenSize.height);
        return 0;
    case SPRITE_KEY_EFFECT_FILE:
        parser.ReadString(m_EffectFile);
        return 0;
    case SPRITE_KEY_TRANSPARENCE_CHECK:
        parser.ReadBool(m_TransparencyCheck);
        return 0;
    case SPRITE_KEY_CLICK_SOUND:
        parser.ReadString(m_ClickSound);
        return 0;
    case SPRITE_KEY_LOAD_TYPE:
        parser.ReadInt(m_LoadGroup);
        return 0;
    case SPRITE_KEY_NO_REF_COUNT:
        parser.ReadBool(m_NoRefCount);
        return 0;
    case SPRITE_KEY_ALLWAYS_TRANSPARENT:
    case SPRITE_KEY_ALWAYS_TRANSPARENT:
        parser.ReadBool(m_AlwaysTransparent);
        return 0;
    case SPRITE_KEY_LAZY_LOAD:
        parser.ReadBool(m_LazyLoad);
        return 0;
    case SPRITE_KEY_IGNORE_TEXTURE_EXISTANCE:
        parser.ReadBool(m_IgnoreTextureExistence);
        return 0;
    case SPRITE_KEY_DEFAULT_ANIMATION_TIME:
        parser.ReadFloat(m_DefaultAnimationTime);
        return 0;
    default:
        return parser.ReportUnexpected();
    }
}

void CSpriteType::Load(CTextureHandler& textures)
{
    if (m_EffectFile.empty())
        m_EffectFile = DefaultEffect;
    if (m_TextureSlot >= 0 || m_TextureFile.empty())
        return;
    const CString stem = TextureStem(m_TextureFile);
    for (const CString& file : {m_TextureFile, stem + ".dds", stem + ".tga"}) {
        if (!CVirtualFileSystem::Exists(file))
            continue;
        m_TextureSlot = textures.LoadTexture(file);
        if (m_TextureSlot >= 0)
            break;
    }
    const STexture* texture = textures.GetTexture(m_TextureSlot);
    if (texture == nullptr) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Error initialising texture: " << m_TextureFile << " for spritetype " << m_Name
                                    << std::endl;
        m_TextureSize = {};
        return;
    }
    m_TextureSize = {texture->width, texture->height};
}

void CSpriteType::Unload(CTextureHandler& textures)
{
    textures.ReleaseTexture(m_TextureSlot);
    m_TextureSlot = -1;
    m_TextureSize = {};
}

SSpriteSize CSpriteType::GetSize() const
{
    if (m_TextureSlot < 0)
        return {};
    if (IsProgressBar() && m_GivenSize.width > 0 && m_GivenSize.height > 0)
        return m_GivenSize;
    return {m_TextureSize.width / int32_t(m_FrameCount), m_TextureSize.height};
}

int32_t CSpriteType::GetShownWidth(int32_t value) const
{
    const int32_t width = GetSize().width;
    if (!IsProgressBar())
        return width;
    return std::clamp(value, 0, width);
}

void CSpriteType::ValidateTexture() const
{
    if (GetKeyword() != SPRITE_KEYWORD_SPRITE || m_IgnoreTextureExistence || !IsDebugScripts())
        return;
    if (m_TextureFile.empty()) {
        LOG_FORMAT(LOG_KORVATH_ERROR, "Sprite type \"%s\" is not referencing any texture", m_Name.c_str());
        return;
    }
    const CString stem = TextureStem(m_TextureFile);
    if (!CVirtualFileSystem::Exists(stem + ".dds") && !CVirtualFileSystem::Exists(stem + ".tga"))
        LOG_FORMAT(LOG_KORVATH_ERROR, "Sprite type \"%s\" is referencing inexistent texture: \"%s\"", m_Name.c_str(),
                   m_TextureFile.c_str());
}
