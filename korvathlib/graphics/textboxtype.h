// CTextBoxType: the definition of a text box (textBoxType and instantTextBoxType): its box, font and
// first text.
#pragma once

#include "korvathlib/graphics/guiobjecttype.h"

class CTextBoxType : public CGuiObjectType
{
public:
    using CGuiObjectType::CGuiObjectType;

    // text, font, maxWidth, maxHeight, format, borderSize, fixedsize.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // A text box of maxWidth x maxHeight showing the definition's text.
    std::unique_ptr<CGuiObject> CreateObject(SGuiSize parentSize) const override;

private:
    CString m_Text;
    CString m_Font;
    CString m_Format;
    int32_t m_MaxWidth = 0;
    int32_t m_MaxHeight = 0;
    int32_t m_BorderX = 0;
    int32_t m_BorderY = 0;
    bool m_FixedSize = false;
};
