// CListBoxType: the definition of a list box: its box and the spacing of its entries.
#pragma once

#include "korvathlib/graphics/guiobjecttype.h"

class CListBoxType : public CGuiObjectType
{
public:
    using CGuiObjectType::CGuiObjectType;

    // size, spacing, background, borderSize.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    std::unique_ptr<CGuiObject> CreateObject(SGuiSize parentSize) const override;

private:
    CString m_Background;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Spacing = 0;
    int32_t m_BorderX = 0;
    int32_t m_BorderY = 0;
};
