// CTextBox: an element that shows a text in its box.
#pragma once

#include <cstdint>

#include "korvathlib/graphics/guiobject.h"

class CTextBox : public CGuiObject
{
public:
    using CGuiObject::CGuiObject;

    EGuiKind GetKind() const override { return GUI_KIND_TEXT_BOX; }

    // Stores the text and lays it out again; format 0 is the text box's own format.
    void SetText(const CString& text, int32_t format);
    const CString& GetText() const { return m_Text; }
    int32_t GetFormat() const { return m_Format; }

protected:
    void DrawSelf(CGraphics& graphics, SGuiPosition at) const override;

private:
    CString m_Text;
    int32_t m_Format = 0;
};
