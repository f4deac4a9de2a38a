// CButtonType: its keys and the button it builds.
#include "korvathlib/graphics/buttontype.h"

#include "korvathlib/graphics/button.h"
#include "korvathlib/graphics/graphics.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EButtonKey : int32_t
{
    BUTTON_KEY_SPRITE_TYPE = KW_spriteType,
    BUTTON_KEY_QUAD_TEXTURE_SPRITE = KW_quadTextureSprite,
    BUTTON_KEY_BUTTON_TEXT = KW_buttonText,
    BUTTON_KEY_BUTTON_FONT = KW_buttonFont,
    BUTTON_KEY_CLICK_SOUND = KW_clicksound,
};
}  // namespace

int32_t CButtonType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case BUTTON_KEY_SPRITE_TYPE:
    case BUTTON_KEY_QUAD_TEXTURE_SPRITE:
        parser.ReadString(m_Sprite);
        return 0;
    case BUTTON_KEY_BUTTON_TEXT:
        parser.ReadString(m_Text);
        return 0;
    case BUTTON_KEY_BUTTON_FONT:
        parser.ReadString(m_Font);
        return 0;
    case BUTTON_KEY_CLICK_SOUND:
        parser.ReadString(m_ClickSound);
        return 0;
    default:
        return CGuiObjectType::ReadMember(parser, key);
    }
}

std::unique_ptr<CGuiObject> CButtonType::CreateObject(SGuiSize parentSize) const
{
    auto button = std::make_unique<CButton>(m_Name, this, m_Graphics.FindSpriteType(m_Sprite), m_Text);
    button->SetPosition(PlacedPosition(parentSize));
    return button;
}
