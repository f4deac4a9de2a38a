// CSaveSelectWindow: the front end's window of saves, in load mode (pick a save to continue) or save mode
// (name the save of a new ironman or bronzeman game). Holds the rows, the chosen row and the save mode's
// entries.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/savegameinterfaces/savegameentry.h"
#include "source/savegameinterfaces/saverequest.h"

class CSaveSelectWindow
{
public:
    CSaveSelectWindow(bool loadMode, const CSaveHandler& handler) : m_LoadMode(loadMode), m_Handler(handler) {}
    CSaveSelectWindow(const CSaveSelectWindow&) = delete;
    CSaveSelectWindow& operator=(const CSaveSelectWindow&) = delete;
    virtual ~CSaveSelectWindow() = default;

    bool IsLoadMode() const { return m_LoadMode; }
    const CSaveHandler& GetHandler() const { return m_Handler; }
    // The rows of the folder shown.
    CSaveGameEntryList& GetEntries() { return m_Entries; }
    CSaveGameEntry* GetSelectedEntry() const { return m_Selected; }
    void SelectEntry(CSaveGameEntry* entry) { m_Selected = entry; }
    // The start button follows the selection.
    virtual void UpdateStartButton() {}

    // The text of the edit box "game_name".
    const CString& GetGameName() const { return m_GameName; }
    void SetGameName(const CString& name) { m_GameName = name; }
    bool IsCloudTab() const { return m_CloudTab; }
    void SetCloudTab(bool cloud) { m_CloudTab = cloud; }
    // The sub-folders of "save games" entered, outermost first.
    const std::vector<CString>& GetFolders() const { return m_Folders; }
    void SetFolders(const std::vector<CString>& folders) { m_Folders = folders; }
    // The named save is written over an existing one without asking.
    bool IsSkipConfirmation() const { return m_SkipConfirmation; }
    void SetSkipConfirmation(bool skip) { m_SkipConfirmation = skip; }
    bool IsBronzeman() const { return m_Bronzeman; }
    void SetBronzeman(bool bronzeman) { m_Bronzeman = bronzeman; }

private:
    bool m_LoadMode;
    CSaveHandler m_Handler;
    CSaveGameEntryList m_Entries;
    CSaveGameEntry* m_Selected = nullptr;
    CString m_GameName;
    bool m_CloudTab = false;
    std::vector<CString> m_Folders;
    bool m_SkipConfirmation = false;
    bool m_Bronzeman = false;
};
