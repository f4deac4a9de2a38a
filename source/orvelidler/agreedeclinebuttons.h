// CAgreeDeclineButtons: the generic question dialog "DefaultConfirm": a title, a description, an agree
// and a decline button, each running an action of the dialog.
#pragma once

#include "korvathlib/base/cstring.h"
#include "source/orvelidler/dialogwindow.h"

class CAgreeDeclineButtons : public CDialogWindow
{
public:
    CAgreeDeclineButtons() : CDialogWindow("DefaultConfirm") {}

    // The agree button; by default the dialog closes.
    virtual void OnAccept() { Close(); }
    // The decline button; by default the dialog closes.
    virtual void OnDecline() { Close(); }

    // The agree button's text; empty keeps the window's own.
    const CString& GetAgreeText() const { return m_AgreeText; }
    void SetAgreeText(const CString& text) { m_AgreeText = text; }
    bool IsDeclineShown() const { return m_DeclineShown; }
    void HideDecline() { m_DeclineShown = false; }

private:
    CString m_AgreeText;
    bool m_DeclineShown = true;
};
