// Tests of the save dialogs: the overwrite question and the save it performs with the world state's
// ironman fields, the error dialog and its pause, deleting and unsynchronising saves, and naming the save
// of a new ironman game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/steamremotestorage.h"
#include "source/orvelidler/agreedeclinebuttons.h"
#include "source/savegameinterfaces/confirmsavedialog.h"
#include "source/savegameinterfaces/deletesavedialog.h"
#include "source/savegameinterfaces/ironmansavename.h"
#include "source/savegameinterfaces/savedialogowner.h"
#include "source/savegameinterfaces/saveerrordialog.h"
#include "source/savegameinterfaces/saveselectwindow.h"
#include "tests/support/commandworld.h"
#include "tests/support/gameworld.h"

namespace {
// An owner that records the saves asked of it, with the world's ironman save path at that moment, and
// answers as told.
class CRecordingOwner : public CSaveDialogOwner
{
public:
    void AddDialog(std::unique_ptr<CDialogWindow> dialog) override { m_Dialogs.push_back(std::move(dialog)); }
    int32_t SaveToCloudFile(CCloudFile* file, bool refreshMenu, bool compressed) override
    {
        Record("cloud " + file->GetCloudPath(), refreshMenu, compressed);
        return m_CloudResult;
    }
    bool SaveToPath(const CString& path, bool refreshMenu, bool compressed) override
    {
        Record("path " + std::string(path), refreshMenu, compressed);
        return m_PathResult;
    }

    void Record(const std::string& target, bool refreshMenu, bool compressed)
    {
        const CCurrentGameState& state = *CCurrentGameState::AccessInstance();
        m_Saves.push_back(target + (refreshMenu ? " refresh" : "") + (compressed ? " compressed" : "") +
                          " ironman path=" + std::string(state.GetIronmanSavePath()));
    }
    // The dialogs of a type, with their titles.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& dialog : m_Dialogs)
            titles.push_back(std::string(dialog->GetTitle()) + (dialog->IsClosing() ? " closing" : ""));
        return titles;
    }

    std::vector<std::unique_ptr<CDialogWindow>> m_Dialogs;
    std::vector<std::string> m_Saves;
    bool m_PathResult = true;
    int32_t m_CloudResult = 0;
};

// A row that counts its refreshes.
class CCountingEntry : public CSaveGameEntry
{
public:
    using CSaveGameEntry::CSaveGameEntry;
    void Refresh() override { ++m_Refreshes; }
    int32_t m_Refreshes = 0;
};

// A save-select window that counts the updates of its start button.
class CCountingWindow : public CSaveSelectWindow
{
public:
    using CSaveSelectWindow::CSaveSelectWindow;
    void UpdateStartButton() override { ++m_StartUpdates; }
    int32_t m_StartUpdates = 0;
};

class SaveDialogsTest : public testing::Test
{
protected:
    CCurrentGameState& State() { return m_World.State(); }

    CTestUserDir m_Dir;
    CTestGameWorld m_World;
    CRecordingOwner m_Owner;
};

CSaveRequest Request(const char* name, const char* path)
{
    CSaveRequest request;
    request.name = name;
    request.path = path;
    return request;
}
}  // namespace

TEST_F(SaveDialogsTest, TheQuestionAsksWithTheNameAndAcceptSaves)
{
    CSaveRequest request = Request("Old Game", "save games/Old Game.vlm");
    request.compressed = true;
    CConfirmSaveDialog::Open(m_Owner, request);
    ASSERT_EQ(m_Owner.m_Dialogs.size(), 1u);
    auto& dialog = static_cast<CConfirmSaveDialog&>(*m_Owner.m_Dialogs[0]);
    EXPECT_EQ(dialog.GetType(), "DefaultConfirm");
    EXPECT_EQ(dialog.GetTitle(), "CONFIRMSAVETITLE");
    EXPECT_EQ(dialog.GetDescription(), "CONFIRMSAVETEXT");
    EXPECT_FALSE(dialog.IsHidden());
    EXPECT_TRUE(m_Owner.m_Saves.empty());

    dialog.OnAccept();
    EXPECT_EQ(m_Owner.m_Saves,
              std::vector<std::string>{"path save games/Old Game.vlm refresh compressed ironman path="});
    EXPECT_TRUE(dialog.IsClosing());
    EXPECT_EQ(m_Owner.m_Dialogs.size(), 1u);
    // A second press before the view closes it writes nothing more.
    dialog.OnAccept();
    EXPECT_EQ(m_Owner.m_Saves.size(), 1u);
}

TEST_F(SaveDialogsTest, DeclineWritesNothingAndSkipConfirmationSavesAtOnce)
{
    CConfirmSaveDialog::Open(m_Owner, Request("a", "save games/a.vlm"));
    static_cast<CAgreeDeclineButtons&>(*m_Owner.m_Dialogs[0]).OnDecline();
    EXPECT_TRUE(m_Owner.m_Dialogs[0]->IsClosing());
    EXPECT_TRUE(m_Owner.m_Saves.empty());

    CSaveRequest request = Request("b", "save games/b.vlm");
    request.skipConfirmation = true;
    request.refreshMenu = false;
    CConfirmSaveDialog::Open(m_Owner, request);
    ASSERT_EQ(m_Owner.m_Dialogs.size(), 2u);
    EXPECT_TRUE(m_Owner.m_Dialogs[1]->IsHidden());
    EXPECT_TRUE(m_Owner.m_Dialogs[1]->IsClosing());
    EXPECT_EQ(m_Owner.m_Saves, std::vector<std::string>{"path save games/b.vlm ironman path="});
}

TEST_F(SaveDialogsTest, ASecondQuestionClosesTheFirst)
{
    CConfirmSaveDialog::Open(m_Owner, Request("a", "save games/a.vlm"));
    CConfirmSaveDialog::Open(m_Owner, Request("b", "save games/b.vlm"));
    EXPECT_EQ(m_Owner.Titles(), (std::vector<std::string>{"CONFIRMSAVETITLE closing", "CONFIRMSAVETITLE"}));
    EXPECT_EQ(CConfirmSaveDialog::GetCurrent(), m_Owner.m_Dialogs[1].get());
    m_Owner.m_Dialogs.clear();
    EXPECT_EQ(CConfirmSaveDialog::GetCurrent(), nullptr);
}

TEST_F(SaveDialogsTest, AHandlerTakesTheRequestAndNothingIsWritten)
{
    std::vector<CSaveSelection> selections;
    CSaveRequest request = Request("named", "save games/named.vlm");
    request.bronzeman = true;
    request.handler = [&selections](const CSaveSelection& selection) { selections.push_back(selection); };
    CConfirmSaveDialog dialog(m_Owner, request);
    EXPECT_TRUE(dialog.PerformSave());
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].name, "named");
    EXPECT_TRUE(selections[0].ironman);
    EXPECT_TRUE(selections[0].bronzeman);
    EXPECT_FALSE(selections[0].cloud);
    EXPECT_TRUE(m_Owner.m_Saves.empty());
    EXPECT_FALSE(State().IsBronzeman());
}

TEST_F(SaveDialogsTest, TheIronmanSavePathFollowsTheRequest)
{
    struct SCase
    {
        const char* what;
        bool ironman;
        bool bronzeman;
        bool keep;
        bool saved;
        bool cloud;
        const char* pathAfter;
        bool cloudAfter;
    };
    CSteamRemoteStorage storage;
    CCloudFile cloudFile(&storage, "save games/new.vlm", true);
    for (const SCase& test : {
             SCase{"manual bronzeman save", true, true, true, true, false, "save games/new.vlm", false},
             SCase{"manual bronzeman save to the cloud", true, true, true, true, true, "save games/new.vlm", true},
             SCase{"manual ironman save", true, false, true, true, false, "save games/new.vlm", true},
             SCase{"autosave", true, true, false, true, false, "save games/old.vlm", true},
             SCase{"failed autosave", true, true, false, false, false, "save games/old.vlm", true},
             SCase{"failed manual save", true, true, true, false, false, "save games/new.vlm", true},
             SCase{"not ironman", false, false, false, true, false, "save games/old.vlm", true},
         }) {
        SCOPED_TRACE(test.what);
        State().SetIronmanSavePath("save games/old.vlm");
        State().SetIronmanInCloud(true);
        State().SetIronman(!test.ironman);
        m_Owner.m_PathResult = test.saved;
        m_Owner.m_CloudResult = test.saved ? 0 : 6;
        m_Owner.m_Saves.clear();
        m_Owner.m_Dialogs.clear();
        CSaveRequest request = Request("new", "save games/new.vlm");
        request.ironman = test.ironman;
        request.bronzeman = test.bronzeman;
        request.keepIronmanPath = test.keep;
        request.cloudFile = test.cloud ? &cloudFile : nullptr;
        CConfirmSaveDialog dialog(m_Owner, request);
        EXPECT_EQ(dialog.PerformSave(), test.saved);
        ASSERT_EQ(m_Owner.m_Saves.size(), 1u);
        // The header is written with the request's path as the ironman save.
        EXPECT_NE(m_Owner.m_Saves[0].find(test.ironman ? "ironman path=save games/new.vlm"
                                                       : "ironman path=save games/old.vlm"),
                  std::string::npos)
            << m_Owner.m_Saves[0];
        EXPECT_EQ(State().IsIronman(), test.ironman);
        EXPECT_EQ(State().IsBronzeman(), test.bronzeman);
        EXPECT_EQ(State().GetIronmanSavePath(), test.pathAfter);
        EXPECT_EQ(State().IsIronmanInCloud(), test.cloudAfter);
        EXPECT_EQ(m_Owner.m_Dialogs.size(), test.saved ? 0u : 1u);
    }
}

TEST_F(SaveDialogsTest, AFailedWriteShowsOneErrorAndPausesTheRunningGame)
{
    CSteamRemoteStorage storage;
    CCloudFile cloudFile(&storage, "save games/c.vlm", false);
    for (const int32_t cloudCode : {0, 2, 6}) {
        SCOPED_TRACE(cloudCode);
        m_World.m_View.SetPaused(false);
        m_Owner.m_Dialogs.clear();
        m_Owner.m_PathResult = false;
        m_Owner.m_CloudResult = cloudCode;
        CSaveRequest request = Request("c", "save games/c.vlm");
        request.cloudFile = cloudCode != 0 ? &cloudFile : nullptr;
        CConfirmSaveDialog(m_Owner, request).PerformSave();
        ASSERT_EQ(m_Owner.m_Dialogs.size(), 1u);
        auto& error = static_cast<CAgreeDeclineButtons&>(*m_Owner.m_Dialogs[0]);
        EXPECT_EQ(error.GetType(), "DefaultConfirm");
        EXPECT_EQ(error.GetTitle(), "SAVEGAME_ERROR_WRITING");
        EXPECT_EQ(error.GetDescription(), "SAVEGAME_ERROR_WRITING_UNKNOWN");
        EXPECT_EQ(error.GetAgreeText(), "OK");
        EXPECT_FALSE(error.IsDeclineShown());
        // The pause goes through the session: it pauses in the local player's name, not forced.
        EXPECT_FALSE(m_World.m_View.IsPaused());
        m_World.m_Session.Update();
        EXPECT_TRUE(m_World.m_View.IsPaused());
        EXPECT_FALSE(m_World.m_View.IsForcedPause());
        EXPECT_EQ(m_World.m_View.GetPausedBy(), "Player");
    }
}

TEST_F(SaveDialogsTest, TheErrorDialogPausesNothingOutsideAGame)
{
    State().SetGameRunning(false);
    CSaveErrorDialog dialog("t", "d");
    m_World.m_Session.Update();
    EXPECT_FALSE(m_World.m_View.IsPaused());
    EXPECT_EQ(dialog.GetTitle(), "t");
    EXPECT_EQ(dialog.GetDescription(), "d");
}

TEST_F(SaveDialogsTest, DeletingALocalSaveRemovesItsFileAndRowAndClearsTheSelection)
{
    m_Dir.m_User.WriteFile("save games/gone.vlm", "x");
    CCountingWindow window(true, {});
    CSaveGameEntryList& list = window.GetEntries();
    list.push_back(std::make_unique<CSaveGameEntry>("kept.vlm", "save games/kept.vlm", nullptr));
    list.push_back(std::make_unique<CSaveGameEntry>("gone.vlm", "save games/gone.vlm", nullptr));
    // A save whose file is already gone still loses its row.
    list.push_back(std::make_unique<CSaveGameEntry>("missing.vlm", "save games/missing.vlm", nullptr));
    window.SelectEntry(list[1].get());

    CDeleteSaveDialog dialog(*list[1], list, &window);
    EXPECT_FALSE(dialog.IsUnsync());
    EXPECT_EQ(dialog.GetTitle(), "FE_SAVE_DELETE_TITLE");
    EXPECT_EQ(dialog.GetDescription(), "FE_SAVE_DELETE_DESC");
    dialog.OnAccept();
    EXPECT_TRUE(dialog.IsClosing());
    EXPECT_FALSE(std::filesystem::exists(m_Dir.m_User / "save games/gone.vlm"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetFileName(), "kept.vlm");
    EXPECT_EQ(window.GetSelectedEntry(), nullptr);
    EXPECT_EQ(window.m_StartUpdates, 1);

    window.SelectEntry(list[0].get());
    CDeleteSaveDialog missing(*list[1], list, &window);
    missing.OnAccept();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(window.GetSelectedEntry(), list[0].get());
}

TEST_F(SaveDialogsTest, ACloudSaveKeptInTheCloudIsUnsyncedAndKeepsItsRow)
{
    CSteamRemoteStorage storage;
    CCloudFile persisted(&storage, "save games/cloud.vlm", true);
    CCloudFile local(&storage, "save games/local.vlm", false);
    CCountingWindow window(true, {});
    CSaveGameEntryList& list = window.GetEntries();
    list.push_back(std::make_unique<CCountingEntry>("cloud.vlm", "save games", &persisted));
    list.push_back(std::make_unique<CCountingEntry>("local.vlm", "save games", &local));
    auto& row = static_cast<CCountingEntry&>(*list[0]);
    EXPECT_TRUE(row.IsCloudSynced());
    window.SelectEntry(&row);

    CDeleteSaveDialog unsync(row, list, &window);
    EXPECT_TRUE(unsync.IsUnsync());
    EXPECT_EQ(unsync.GetTitle(), "FE_SAVE_UNSYNC_TITLE");
    EXPECT_EQ(unsync.GetDescription(), "FE_SAVE_UNSYNC_DESC");
    unsync.OnAccept();
    // The storage of this platform cannot unsync: the file stays marked, the row no longer.
    EXPECT_TRUE(persisted.IsPersisted());
    EXPECT_FALSE(row.IsCloudSynced());
    EXPECT_EQ(row.m_Refreshes, 1);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(window.GetSelectedEntry(), nullptr);

    CDeleteSaveDialog remove(*list[1], list, &window);
    EXPECT_FALSE(remove.IsUnsync());
    EXPECT_EQ(remove.GetTitle(), "FE_SAVE_DELETE_TITLE");
    remove.OnAccept();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), &row);
}

TEST_F(SaveDialogsTest, ASecondDeleteQuestionClosesTheFirst)
{
    CSaveGameEntryList list;
    list.push_back(std::make_unique<CSaveGameEntry>("a.vlm", "save games/a.vlm", nullptr));
    auto first = std::make_unique<CDeleteSaveDialog>(*list[0], list, nullptr);
    auto second = std::make_unique<CDeleteSaveDialog>(*list[0], list, nullptr);
    EXPECT_TRUE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());
    EXPECT_EQ(CDeleteSaveDialog::GetCurrent(), second.get());
    second.reset();
    EXPECT_EQ(CDeleteSaveDialog::GetCurrent(), nullptr);
    first->OnAccept();
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(SaveDialogsTest, NamingANewIronmanGameTakesTheNameAndStartsTheGame)
{
    int32_t plays = 0;
    CSaveSelectWindow window(false, {});
    window.SetGameName("my game");
    window.SetBronzeman(true);
    EXPECT_TRUE(NameIronmanSave(window, m_Owner, nullptr, "", [&plays] { ++plays; }));
    EXPECT_TRUE(std::filesystem::exists(m_Dir.m_User / "save games/my game.vlm"));
    EXPECT_EQ(std::filesystem::file_size(m_Dir.m_User / "save games/my game.vlm"), 0u);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(State().IsIronman());
    EXPECT_TRUE(State().IsBronzeman());
    EXPECT_EQ(State().GetIronmanSavePath(), "save games/my game.vlm");
    EXPECT_FALSE(State().IsIronmanInCloud());
    EXPECT_TRUE(m_Owner.m_Dialogs.empty());
    EXPECT_TRUE(m_Owner.m_Saves.empty());

    // The same name again asks before it is overwritten; the accepted question writes it.
    EXPECT_FALSE(NameIronmanSave(window, m_Owner, nullptr, "", [&plays] { ++plays; }));
    EXPECT_EQ(plays, 1);
    ASSERT_EQ(m_Owner.m_Dialogs.size(), 1u);
    auto& question = static_cast<CConfirmSaveDialog&>(*m_Owner.m_Dialogs[0]);
    EXPECT_EQ(question.GetTitle(), "CONFIRMSAVETITLE");
    EXPECT_EQ(question.GetRequest().path, "save games/my game.vlm");
    EXPECT_TRUE(question.GetRequest().compressed);
    EXPECT_TRUE(question.GetRequest().ironman);
    EXPECT_TRUE(question.GetRequest().bronzeman);
    EXPECT_TRUE(m_Owner.m_Saves.empty());
    question.OnAccept();
    EXPECT_EQ(
        m_Owner.m_Saves,
        std::vector<std::string>{"path save games/my game.vlm refresh compressed ironman path=save games/my game.vlm"});

    // Skip confirmation writes over it at once.
    m_Owner.m_Saves.clear();
    window.SetSkipConfirmation(true);
    NameIronmanSave(window, m_Owner, nullptr, "", {});
    EXPECT_EQ(m_Owner.m_Saves.size(), 1u);
}

TEST_F(SaveDialogsTest, NamingBuildsThePathFromTheFoldersAndTellsTheHandler)
{
    std::vector<CSaveSelection> selections;
    CSaveSelectWindow window(false,
                             [&selections](const CSaveSelection& selection) { selections.push_back(selection); });
    window.SetGameName("Vall\xE9"
                       "e.vlm");
    window.SetFolders({"campaigns", "north"});
    EXPECT_TRUE(NameIronmanSave(window, m_Owner, nullptr, "mods", [] { FAIL() << "the handler starts the game"; }));
    EXPECT_TRUE(std::filesystem::exists(m_Dir.m_User / "save games/campaigns/north/Vallee.vlm"));
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(selections[0].name, "Vallee.vlm");
    EXPECT_TRUE(selections[0].ironman);
    EXPECT_FALSE(selections[0].cloud);
    EXPECT_FALSE(State().IsIronman());

    // An empty name does nothing.
    window.SetGameName("");
    EXPECT_FALSE(NameIronmanSave(window, m_Owner, nullptr, "", {}));
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_TRUE(m_Owner.m_Dialogs.empty());
}

TEST_F(SaveDialogsTest, ANameThatLeavesItsFolderIsRefused)
{
    for (const char* name : {"../escape", "..", "a/b", "a\\b", "c:game", "x..y", "/abs", "\\\\server\\share"}) {
        SCOPED_TRACE(name);
        m_Owner.m_Dialogs.clear();
        CSaveSelectWindow window(false, [](const CSaveSelection&) { FAIL() << "a refused name is handed on"; });
        window.SetGameName(name);
        EXPECT_FALSE(IsValidSaveName(name));
        EXPECT_FALSE(NameIronmanSave(window, m_Owner, nullptr, "", {}));
        EXPECT_EQ(m_Owner.Titles(), std::vector<std::string>{"SAVEGAME_ERROR_WRITING"});
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Dir.m_User.Path()))
        files.push_back(entry.path().string());
    EXPECT_TRUE(files.empty()) << files.front();
    for (const char* name : {"my game", "a.b", "1066 - the start"})
        EXPECT_TRUE(IsValidSaveName(name)) << name;
}

TEST_F(SaveDialogsTest, ACloudNameThatCannotBeMadeStopsWithAnError)
{
    CSteamRemoteStorage storage;
    int32_t plays = 0;
    CSaveSelectWindow window(false, {});
    window.SetGameName("sky");
    window.SetCloudTab(true);
    for (CSteamRemoteStorage* cloud : {&storage, static_cast<CSteamRemoteStorage*>(nullptr)}) {
        m_Owner.m_Dialogs.clear();
        EXPECT_FALSE(NameIronmanSave(window, m_Owner, cloud, "sub", [&plays] { ++plays; }));
        EXPECT_EQ(m_Owner.Titles(), std::vector<std::string>{"SAVEGAME_ERROR_WRITING"});
    }
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(State().IsIronman());
    EXPECT_TRUE(State().IsIronmanInCloud());
}
