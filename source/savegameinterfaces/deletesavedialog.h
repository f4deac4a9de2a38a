// CDeleteSaveDialog: asks before a save is deleted, or, for a save kept in the cloud, before the cloud
// stops keeping it. At most one is open at a time.
#pragma once

#include "source/orvelidler/agreedeclinebuttons.h"
#include "source/savegameinterfaces/savegameentry.h"

class CSaveSelectWindow;

class CDeleteSaveDialog : public CAgreeDeclineButtons
{
public:
    // entry: a row of list; window: the save-select window that shows the list, or null. An earlier
    // dialog of this kind is closed.
    CDeleteSaveDialog(CSaveGameEntry& entry, CSaveGameEntryList& list, CSaveSelectWindow* window);
    ~CDeleteSaveDialog() override;

    // The open dialog, or null.
    static CDeleteSaveDialog* GetCurrent() { return s_Current; }

    // A save kept in the cloud is unsynchronised and keeps its row; any other save is deleted and its row
    // removed. The window's selection is cleared when it was this row. The dialog closes.
    void OnAccept() override;
    // The question is about unsynchronising a cloud save rather than deleting.
    bool IsUnsync() const { return m_Unsync; }

private:
    CSaveGameEntry& m_Entry;
    CSaveGameEntryList& m_List;
    CSaveSelectWindow* m_Window;
    bool m_Unsync;
    static inline CDeleteSaveDialog* s_Current = nullptr;
};
