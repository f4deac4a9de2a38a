// CWindow: an interface window: a named container whose children are found by name and kind.
#pragma once

#include "korvathlib/graphics/guiobject.h"

class CButton;
class CIcon;
class CListBox;
class CTextBox;

class CWindow : public CGuiObject
{
public:
    using CGuiObject::CGuiObject;

    EGuiKind GetKind() const override { return GUI_KIND_WINDOW; }

    // The child window of the name; null, after the line "Warning: Atempt to access nonexistant subwindow
    // <name> in window 2 <window>", when there is none.
    CWindow* FindSubWindow(const CString& name) const;
    // Null when there is none.
    CTextBox* FindTextBox(const CString& name) const;
    CIcon* FindIcon(const CString& name) const;
    CButton* FindButton(const CString& name) const;
    CListBox* FindListBox(const CString& name) const;
};
