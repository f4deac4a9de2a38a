// CIcon: its sprite, size and drawing.
#include "korvathlib/graphics/icon.h"

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/spritetype.h"

CIcon::CIcon(const CString& name, const CGuiObjectType* type, const CSpriteType* sprite)
    : CGuiObject(name, type), m_Sprite(sprite)
{
}

SGuiSize CIcon::GetSize() const
{
    if (m_Sprite == nullptr)
        return {};
    const SSpriteSize size = m_Sprite->GetSize();
    return {int16_t(size.width), int16_t(size.height)};
}

void CIcon::SetSpriteByName(CGraphics& graphics, const CString& name)
{
    m_Sprite = graphics.FindSpriteType(name);
}

int32_t CIcon::GetShownWidth() const
{
    return m_Sprite != nullptr ? m_Sprite->GetShownWidth(m_SpriteValue) : 0;
}

void CIcon::DrawSelf(CGraphics& graphics, SGuiPosition at) const
{
    graphics.DrawSprite(m_Sprite, at, GetShownWidth());
}
