// CDeleteSaveDialog: deleting a save or stopping its cloud synchronisation.
#include "source/savegameinterfaces/deletesavedialog.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/savegameinterfaces/saveselectwindow.h"

CDeleteSaveDialog::CDeleteSaveDialog(CSaveGameEntry& entry, CSaveGameEntryList& list, CSaveSelectWindow* window)
    : m_Entry(entry), m_List(list), m_Window(window),
      m_Unsync(entry.GetCloudFile() != nullptr && entry.GetCloudFile()->IsPersisted())
{
    if (s_Current != nullptr)
        s_Current->Close();
    s_Current = this;
    SetTitle(Localize(m_Unsync ? "FE_SAVE_UNSYNC_TITLE" : "FE_SAVE_DELETE_TITLE"));
    SetDescription(Localize(m_Unsync ? "FE_SAVE_UNSYNC_DESC" : "FE_SAVE_DELETE_DESC"));
}

CDeleteSaveDialog::~CDeleteSaveDialog()
{
    if (s_Current == this)
        s_Current = nullptr;
}

void CDeleteSaveDialog::OnAccept()
{
    if (IsClosing())
        return;
    Close();
    const bool selected = m_Window != nullptr && m_Window->GetSelectedEntry() == &m_Entry;
    CCloudFile* cloudFile = m_Entry.GetCloudFile();
    if (cloudFile != nullptr && cloudFile->IsPersisted()) {
        CSteamRemoteStorage* storage = cloudFile->GetManager();
        if (storage != nullptr && storage->StopSynchronising(cloudFile->GetCloudPath()))
            cloudFile->SetPersisted(false);
        m_Entry.SetCloudSynced(false);
        m_Entry.Refresh();
    } else {
        if (cloudFile != nullptr) {
            if (CSteamRemoteStorage* storage = cloudFile->GetManager())
                storage->DeleteFile(cloudFile);
        } else if (CVirtualFileSystem::IsSafeRelativePath(m_Entry.GetPath(), false)) {
            DeleteUserFile(m_Entry.GetPath());
        } else {
            LOG_LINE(LOG_KORVATH_ERROR) << "Save path refused for deletion: " << m_Entry.GetPath();
        }
        const CSaveGameEntry* entry = &m_Entry;
        std::erase_if(m_List, [entry](const std::unique_ptr<CSaveGameEntry>& row) { return row.get() == entry; });
    }
    if (m_Window != nullptr) {
        if (selected)
            m_Window->SelectEntry(nullptr);
        m_Window->UpdateStartButton();
    }
}
