// CTextBox: its text and drawing.
#include "korvathlib/graphics/textbox.h"

#include "korvathlib/graphics/graphics.h"

void CTextBox::SetText(const CString& text, int32_t format)
{
    m_Text = text;
    m_Format = format;
}

void CTextBox::DrawSelf(CGraphics& graphics, SGuiPosition at) const
{
    if (!m_Text.empty())
        graphics.DrawText(m_Text, at);
}
