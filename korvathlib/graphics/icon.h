// CIcon: an element that draws one sprite, optionally clickable; a progress-bar sprite shows as many
// pixels as the value set on it.
#pragma once

#include "korvathlib/graphics/guiobject.h"

class CGraphics;
class CSpriteType;

class CIcon : public CGuiObject
{
public:
    // The sprite may be null: the icon then draws nothing and has no size.
    CIcon(const CString& name, const CGuiObjectType* type, const CSpriteType* sprite);

    EGuiKind GetKind() const override { return GUI_KIND_ICON; }
    // The sprite's size (one frame).
    SGuiSize GetSize() const override;

    // The sprite of the name in the graphics object; an unknown name leaves the icon without a sprite.
    void SetSpriteByName(CGraphics& graphics, const CString& name);
    const CSpriteType* GetSprite() const { return m_Sprite; }
    // A progress-bar sprite shows that many pixels (at most its width); other sprites ignore it.
    void SetSpriteValue(int16_t value) { m_SpriteValue = value; }
    // The pixels of the sprite's width that are drawn.
    int32_t GetShownWidth() const;
    int32_t GetFrame() const { return m_Frame; }
    void SetFrame(int32_t frame) { m_Frame = frame; }

protected:
    void DrawSelf(CGraphics& graphics, SGuiPosition at) const override;

private:
    const CSpriteType* m_Sprite;
    int32_t m_SpriteValue = INT16_MAX;
    int32_t m_Frame = 1;
};
