// CListBox: a box of entry windows placed one below the other.
#pragma once

#include <memory>

#include "korvathlib/graphics/guiobject.h"

class CListBox : public CGuiObject
{
public:
    // spacing: pixels between two entries.
    CListBox(const CString& name, const CGuiObjectType* type, int32_t spacing);

    EGuiKind GetKind() const override { return GUI_KIND_LIST_BOX; }

    // Appends the entry below the last one; the entry's own position is replaced.
    CGuiObject& AddEntry(std::unique_ptr<CGuiObject> entry);
    int32_t GetEntryCount() const { return int32_t(GetChildren().size()); }

private:
    int32_t m_Spacing;
    int32_t m_NextY = 0;
};
