// CIconType: the definition of an icon: its sprite, frame and placement.
#pragma once

#include "korvathlib/graphics/guiobjecttype.h"

class CIconType : public CGuiObjectType
{
public:
    using CGuiObjectType::CGuiObjectType;

    // spriteType, quadTextureSprite and buttonMesh name the sprite; frame, scale, rotation,
    // alwaystransparent, 3dposition; buttonText and buttonFont are logged as not allowed and ignored.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // An icon of the sprite of the name (none when the name is unknown) on its frame.
    std::unique_ptr<CGuiObject> CreateObject(SGuiSize parentSize) const override;

    const CString& GetSpriteName() const { return m_Sprite; }
    int32_t GetFrame() const { return m_Frame; }

private:
    CString m_Sprite;
    float m_Position3d[3] = {};
    float m_Scale = 1.0f;
    float m_Rotation = 0.0f;
    int32_t m_Frame = 1;
    bool m_OnScreen = true;
    bool m_AlwaysTransparent = false;
};
