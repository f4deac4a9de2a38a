// CListBox: placing its entries.
#include "korvathlib/graphics/listbox.h"

CListBox::CListBox(const CString& name, const CGuiObjectType* type, int32_t spacing)
    : CGuiObject(name, type), m_Spacing(spacing)
{
}

CGuiObject& CListBox::AddEntry(std::unique_ptr<CGuiObject> entry)
{
    entry->SetPosition({0, int16_t(m_NextY)});
    m_NextY += entry->GetSize().height + m_Spacing;
    return AddChild(std::move(entry));
}
