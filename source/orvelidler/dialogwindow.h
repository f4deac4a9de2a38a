// CDialogWindow: a generic dialog of the in-game view, built from an interface type, with a title and a
// description. The view keeps it until the player closes it.
#pragma once

#include "korvathlib/base/cstring.h"

class CDialogWindow
{
public:
    // type: the interface type the dialog is laid out from ("DefaultInfoDialog").
    explicit CDialogWindow(const CString& type) : m_Type(type) {}
    CDialogWindow(const CDialogWindow&) = delete;
    CDialogWindow& operator=(const CDialogWindow&) = delete;
    virtual ~CDialogWindow() = default;

    const CString& GetType() const { return m_Type; }
    const CString& GetTitle() const { return m_Title; }
    void SetTitle(const CString& title) { m_Title = title; }
    const CString& GetDescription() const { return m_Description; }
    void SetDescription(const CString& description) { m_Description = description; }

    // Set when the dialog is done: the view that holds it closes and destroys it.
    bool IsClosing() const { return m_Closing; }
    void Close() { m_Closing = true; }
    bool IsHidden() const { return m_Hidden; }
    void Hide() { m_Hidden = true; }

private:
    CString m_Type;
    CString m_Title;
    CString m_Description;
    bool m_Closing = false;
    bool m_Hidden = false;
};
