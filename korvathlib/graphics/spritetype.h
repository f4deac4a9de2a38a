// CSpriteType: one picture of the interface read from a .gfx file: a texture cut into frames, or a
// progress bar that shows part of its texture.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/persistent/persistent.h"

class CTextureHandler;

// The keywords of the .gfx entries read as sprite types.
enum ESpriteTypeKeyword : int32_t
{
    SPRITE_KEYWORD_SPRITE = KW_spriteType,
    SPRITE_KEYWORD_PROGRESS_BAR = KW_progressbartype,
    SPRITE_KEYWORD_FRAME_ANIMATED = KW_frameAnimatedSpriteType,
};

struct SSpriteSize
{
    int32_t width = 0;
    int32_t height = 0;
};

class CSpriteType : public CPersistent
{
public:
    // The default effect of every sprite.
    static constexpr const char* DefaultEffect = "gfx/FX/buttonstate_linear.lua";

    // keyword: one of ESpriteTypeKeyword.
    explicit CSpriteType(int32_t keyword);
    ~CSpriteType() override;

    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Loads the texture (for a progress bar its first texture): the file as written, else the same name
    // with ".dds", then ".tga". A texture that cannot be loaded is logged; the sprite then draws nothing.
    void Load(CTextureHandler& textures);
    void Unload(CTextureHandler& textures);
    bool IsLoaded() const { return m_TextureSlot >= 0; }
    int32_t GetTextureSlot() const { return m_TextureSlot; }

    // One frame: the texture's width divided by the frames, and its height; a progress bar's size when
    // its block gives one. 0 x 0 while no texture is loaded.
    SSpriteSize GetSize() const;
    // The pixels drawn for a value set on the sprite: a progress bar shows that many of its width (at most
    // all of it, none for a negative value); any other sprite ignores the value and shows its whole width.
    int32_t GetShownWidth(int32_t value) const;
    // The loading phase's check that the texture exists, when the program runs with debugscripts: plain
    // sprites only, unless they ignore texture existence. A ".tga" texture is accepted when the ".dds" file
    // of its name exists, and the other way round.
    void ValidateTexture() const;

    const CString& GetName() const { return m_Name; }
    const CString& GetTextureFile() const { return m_TextureFile; }
    const CString& GetEffectFile() const { return m_EffectFile; }
    uint32_t GetFrameCount() const { return m_FrameCount; }
    int32_t GetLoadGroup() const { return m_LoadGroup; }
    bool IsProgressBar() const { return GetKeyword() == SPRITE_KEYWORD_PROGRESS_BAR; }
    bool IsTransparencyChecked() const { return m_TransparencyCheck; }
    bool IsAlwaysTransparent() const { return m_AlwaysTransparent; }
    const CString& GetClickSound() const { return m_ClickSound; }

private:
    CString m_Name;
    CString m_TextureFile;
    // A progress bar's second texture, its background.
    CString m_BackgroundFile;
    CString m_EffectFile = DefaultEffect;
    CString m_ClickSound;
    uint32_t m_FrameCount = 1;
    int32_t m_LoadGroup = 0;
    SSpriteSize m_GivenSize;
    SSpriteSize m_TextureSize;
    int32_t m_TextureSlot = -1;
    float m_DefaultAnimationTime = 1.0f;
    bool m_TransparencyCheck = false;
    bool m_AlwaysTransparent = false;
    bool m_IgnoreTextureExistence = false;
    bool m_NoRefCount = true;
    bool m_LazyLoad = true;
};
