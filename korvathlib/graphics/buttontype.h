// CButtonType: the definition of a button: its sprite, text and placement.
#pragma once

#include "korvathlib/graphics/guiobjecttype.h"

class CButtonType : public CGuiObjectType
{
public:
    using CGuiObjectType::CGuiObjectType;

    // spriteType and quadTextureSprite name the sprite; buttonText, buttonFont, clicksound.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    std::unique_ptr<CGuiObject> CreateObject(SGuiSize parentSize) const override;

    const CString& GetSpriteName() const { return m_Sprite; }

private:
    CString m_Sprite;
    CString m_Text;
    CString m_Font;
    CString m_ClickSound;
};
