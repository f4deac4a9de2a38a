// CIconType: its keys and the icon it builds.
#include "korvathlib/graphics/icontype.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EIconKey : int32_t
{
    ICON_KEY_POSITION = KW_position,
    ICON_KEY_SCALE = KW_scale,
    ICON_KEY_QUAD_TEXTURE_SPRITE = KW_quadTextureSprite,
    ICON_KEY_BUTTON_MESH = KW_buttonMesh,
    ICON_KEY_BUTTON_TEXT = KW_buttonText,
    ICON_KEY_BUTTON_FONT = KW_buttonFont,
    ICON_KEY_3D_POSITION = KW_3dposition,
    ICON_KEY_SPRITE_TYPE = KW_spriteType,
    ICON_KEY_FRAME = KW_frame,
    ICON_KEY_ALLWAYS_TRANSPARENT = KW_allwaystransparent,
    ICON_KEY_ROTATION = KW_rotation,
    ICON_KEY_ALWAYS_TRANSPARENT = KW_alwaystransparent,
};
}  // namespace

int32_t CIconType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case ICON_KEY_SPRITE_TYPE:
    case ICON_KEY_QUAD_TEXTURE_SPRITE:
    case ICON_KEY_BUTTON_MESH:
        parser.ReadString(m_Sprite);
        return 0;
    case ICON_KEY_POSITION:
        m_OnScreen = true;
        return CGuiObjectType::ReadMember(parser, key);
    case ICON_KEY_3D_POSITION:
        if (parser.ReadVector3(m_Position3d[0], m_Position3d[1], m_Position3d[2]))
            m_OnScreen = false;
        return 0;
    case ICON_KEY_SCALE:
        parser.ReadFloat(m_Scale);
        return 0;
    case ICON_KEY_FRAME:
        parser.ReadInt(m_Frame);
        return 0;
    case ICON_KEY_ROTATION:
        parser.ReadFloat(m_Rotation);
        return 0;
    case ICON_KEY_ALLWAYS_TRANSPARENT:
    case ICON_KEY_ALWAYS_TRANSPARENT:
        parser.ReadBool(m_AlwaysTransparent);
        return 0;
    case ICON_KEY_BUTTON_TEXT:
    case ICON_KEY_BUTTON_FONT:
        LOG_LINE(LOG_KORVATH_ERROR) << "you cant have buttonText, buttonFont  on icon near line "
                                    << parser.GetLexer().GetLine() << " in " << parser.GetFileName() << std::endl;
        parser.SkipValue();
        return 0;
    default:
        return CGuiObjectType::ReadMember(parser, key);
    }
}

std::unique_ptr<CGuiObject> CIconType::CreateObject(SGuiSize parentSize) const
{
    auto icon = std::make_unique<CIcon>(m_Name, this, m_Graphics.FindSpriteType(m_Sprite));
    if (m_OnScreen) {
        icon->SetPosition(PlacedPosition(parentSize));
        icon->SetFrame(m_Frame);
    } else {
        icon->SetPosition({int16_t(m_Position3d[0]), int16_t(m_Position3d[1])});
    }
    return icon;
}
