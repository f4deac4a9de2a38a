// CButton: its size and drawing.
#include "korvathlib/graphics/button.h"

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/spritetype.h"

CButton::CButton(const CString& name, const CGuiObjectType* type, const CSpriteType* sprite, const CString& text)
    : CGuiObject(name, type), m_Sprite(sprite), m_Text(text)
{
}

SGuiSize CButton::GetSize() const
{
    if (m_Sprite == nullptr)
        return {};
    const SSpriteSize size = m_Sprite->GetSize();
    return {int16_t(size.width), int16_t(size.height)};
}

void CButton::DrawSelf(CGraphics& graphics, SGuiPosition at) const
{
    if (m_Sprite != nullptr)
        graphics.DrawSprite(m_Sprite, at, m_Sprite->GetShownWidth(INT16_MAX));
    if (!m_Text.empty())
        graphics.DrawText(m_Text, at);
}
