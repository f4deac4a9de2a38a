// CWindowType: the definition of a window: its placement, size, background and the definitions of the
// elements inside it, which may again be windows.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/graphics/guiobjecttype.h"

class CWindow;

class CWindowType : public CGuiObjectType
{
public:
    CWindowType(CGraphics& graphics, CGuiTypeRegistry& registry);
    ~CWindowType() override;

    // The window keys (size, background, parent, fullScreen, moveable, click_to_front, the sounds, the
    // slide positions and animation, priority, scrollbars and borders) and the child definitions
    // windowType, iconType, guiButtonType, textBoxType, instantTextBoxType and listBoxType. A button named
    // like the background read before it is the background, not a child.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Fills an unset size, position, background and borders from the parent chain (each definition
    // visited once); a full-screen window then takes the screen's size.
    void InheritFromParent(const CGuiTypeRegistry& scope) override;
    std::unique_ptr<CGuiObject> CreateObject(SGuiSize parentSize) const override;
    // The window with its background and children in the order they were read.
    std::unique_ptr<CWindow> CreateWindow(SGuiSize parentSize) const;

    // The child definition of the name (ASCII letters in any case), the last one read of it; null when
    // there is none.
    CGuiObjectType* FindChildType(const CString& name) const;
    const CString& GetParentName() const { return m_Parent; }
    SGuiSize GetSize() const { return {int16_t(m_Width), int16_t(m_Height)}; }
    const CString& GetBackground() const { return m_Background; }
    bool IsFullScreen() const { return m_FullScreen; }

private:
    bool HasAllInheritable() const;
    void CopyUnsetFrom(const CWindowType& source);

    CString m_Parent;
    CString m_Background;
    CString m_HorizontalBorder;
    CString m_VerticalBorder;
    CString m_VerticalScrollbar;
    CString m_HorizontalScrollbar;
    CString m_UpSound;
    CString m_DownSound;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_ShowX = 0;
    int32_t m_ShowY = 0;
    int32_t m_HideX = 0;
    int32_t m_HideY = 0;
    int32_t m_AnimationType = 1;
    int32_t m_AnimationTime = 10;
    int32_t m_Moveable = 1;
    float m_Priority = 0.0f;
    bool m_FullScreen = false;
    bool m_ClickToFront = false;
    // Every child in reading order; the background is not among them.
    std::vector<std::unique_ptr<CGuiObjectType>> m_Children;
    std::unique_ptr<CGuiObjectType> m_BackgroundType;
};
