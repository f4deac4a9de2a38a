// CSaveSelectWindow: the front end's window of saves, in load mode (pick a save to continue) or save mode
// (name the save of a new ironman or bronzeman game). Holds the rows, the chosen row and the save mode's
// entries. It also looks a save up by its name and starts it without the list (the continue buttons and
// a save named on the command line).
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/character/characterhandle.h"
#include "source/savegameinterfaces/savegameentry.h"
#include "source/savegameinterfaces/saverequest.h"

class CCloudFile;
class CSteamRemoteStorage;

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

    // The save a name leads to: the loadable save of exactly that name, else the newest loadable one.
    struct SFoundSave
    {
        CString name;
        // Below "save games"; empty for a cloud file.
        CString path;
        CCloudFile* cloudFile = nullptr;
        bool ironman = false;
        bool bronzeman = false;
        CCharacterHandle player;
        // The header of the save was read.
        bool summaryRead = false;
    };
    // What the owner takes over once a save is chosen.
    struct SChosenSave
    {
        // The path below "save games" (a cloud file's name for a cloud file).
        CString name;
        CCloudFile* cloudFile = nullptr;
        bool ironman = false;
        bool bronzeman = false;
        CCharacterHandle player;
    };

    // Fills the found save from the ".vlm" files below "save games" and the entered sub-folders (newest
    // first, 100 folders deep; saves of alternate starts only inside such a folder), then from the cloud's
    // files of that folder when a cloud is given. Only saves that pass the version gate count. A name
    // without ".vlm" is looked up with it. True when a save of the name was found.
    bool FindSaveByName(const CString& name, CSteamRemoteStorage* cloud);
    // FindSaveByName, then: a save of that name is chosen at once (StartLoad) and marked for a direct
    // start; any other result opens the continue-failed dialog and chooses nothing.
    void ContinueSave(const CString& name, CSteamRemoteStorage* cloud);
    // The found save becomes the chosen one, when its header was read: accepted and continue mode are set
    // and the window closes.
    void StartLoad();
    // The start action of the load mode: the selected row's save becomes the chosen one and the window
    // closes; nothing happens without a selected row. (The save mode names a new ironman save instead,
    // NameIronmanSave.)
    void Accept();
    const SFoundSave& GetFoundSave() const { return m_Found; }

    // Set when a save was chosen (the start action or a save picked by name); the owner polls and clears it.
    bool IsAccepted() const { return m_Accepted; }
    void ClearAccepted() { m_Accepted = false; }
    // The save was chosen by its name rather than in the list: the owner starts it without waiting. Only
    // a new window clears it.
    bool IsContinueMode() const { return m_ContinueMode; }
    const SChosenSave& GetChosenSave() const { return m_Chosen; }
    bool IsOpen() const { return m_Open; }
    void Open() { m_Open = true; }
    // Hides the window and forgets the list and its selection.
    void Close();
    // No save of the name could be started: the front end's continue-failed dialog. The base logs its
    // title key and the name on the error channel.
    virtual void OpenContinueFailed(const CString& name);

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
    SFoundSave m_Found;
    SChosenSave m_Chosen;
    bool m_Accepted = false;
    bool m_ContinueMode = false;
    bool m_Open = false;
};
