// CDialogWindow: a generic dialog of the in-game view, built from an interface type, with a title and a
// description. The view keeps it until the player closes it.
#pragma once

#include "korvathlib/base/cstring.h"

class CDialogWindow
{
public:
    // type: the interface type the dialog is laid out from ("DefaultInfoDialog").
    explicit CDialogWindow(const CString& type) : m_Type(type) {}

    const CString& GetType() const { return m_Type; }
    const CString& GetTitle() const { return m_Title; }
    void SetTitle(const CString& title) { m_Title = title; }
    const CString& GetDescription() const { return m_Description; }
    void SetDescription(const CString& description) { m_Description = description; }

private:
    CString m_Type;
    CString m_Title;
    CString m_Description;
};
