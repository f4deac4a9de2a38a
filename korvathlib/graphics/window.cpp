// CWindow: the look-ups of its children.
#include "korvathlib/graphics/window.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/button.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/graphics/listbox.h"
#include "korvathlib/graphics/textbox.h"

CWindow* CWindow::FindSubWindow(const CString& name) const
{
    if (CGuiObject* child = FindChild(name, GUI_KIND_WINDOW))
        return static_cast<CWindow*>(child);
    LOG_LINE(LOG_KORVATH_ERROR) << "Warning: Atempt to access nonexistant subwindow " << name << " in window 2 "
                                << GetName() << std::endl;
    return nullptr;
}

CTextBox* CWindow::FindTextBox(const CString& name) const
{
    return static_cast<CTextBox*>(FindChild(name, GUI_KIND_TEXT_BOX));
}

CIcon* CWindow::FindIcon(const CString& name) const
{
    return static_cast<CIcon*>(FindChild(name, GUI_KIND_ICON));
}

CButton* CWindow::FindButton(const CString& name) const
{
    return static_cast<CButton*>(FindChild(name, GUI_KIND_BUTTON));
}

CListBox* CWindow::FindListBox(const CString& name) const
{
    return static_cast<CListBox*>(FindChild(name, GUI_KIND_LIST_BOX));
}
