// CConfirmSaveDialog: the question before a save overwrites one of the same name, and the action that
// performs the save. At most one is open at a time.
#pragma once

#include "source/orvelidler/agreedeclinebuttons.h"
#include "source/savegameinterfaces/saverequest.h"

class CSaveDialogOwner;

class CConfirmSaveDialog : public CAgreeDeclineButtons
{
public:
    // Title "CONFIRMSAVETITLE", description "CONFIRMSAVETEXT" with NAME the request's name. An earlier
    // question is closed. With skip confirmation the dialog hides and saves at once.
    CConfirmSaveDialog(CSaveDialogOwner& owner, const CSaveRequest& request);
    ~CConfirmSaveDialog() override;

    // Builds the question and hands it to the owner.
    static void Open(CSaveDialogOwner& owner, const CSaveRequest& request);
    // The open question, or null.
    static CConfirmSaveDialog* GetCurrent() { return s_Current; }

    // Saves once: a question already answered does nothing.
    void OnAccept() override
    {
        if (!IsClosing())
            PerformSave();
    }
    // Hands the request to its handler, or writes it through the owner with the world state's ironman
    // fields set for it; a failed write opens an error dialog. The dialog closes. True when written or
    // handed over.
    bool PerformSave();
    const CSaveRequest& GetRequest() const { return m_Request; }

private:
    CSaveDialogOwner& m_Owner;
    CSaveRequest m_Request;
    static inline CConfirmSaveDialog* s_Current = nullptr;
};
