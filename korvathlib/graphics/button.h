// CButton: a clickable sprite with an optional text.
#pragma once

#include "korvathlib/graphics/guiobject.h"

class CSpriteType;

class CButton : public CGuiObject
{
public:
    // The sprite may be null: the button then draws only its text and has no size.
    CButton(const CString& name, const CGuiObjectType* type, const CSpriteType* sprite, const CString& text);

    EGuiKind GetKind() const override { return GUI_KIND_BUTTON; }
    SGuiSize GetSize() const override;

    const CSpriteType* GetSprite() const { return m_Sprite; }
    const CString& GetText() const { return m_Text; }
    void SetText(const CString& text) { m_Text = text; }

protected:
    void DrawSelf(CGraphics& graphics, SGuiPosition at) const override;

private:
    const CSpriteType* m_Sprite;
    CString m_Text;
};
