// Tests of the in-game view's saves: the whole game written to a file of the user directory, plain or
// zipped, replacing the earlier file only when complete; the autosave with its rotations and the bronzeman
// autosave; and the dialogs the view closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/gamedescription.h"
#include "platform/steamremotestorage.h"
#include "source/gamesettings.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/orvelidler/dialogwindow.h"
#include "tests/support/commandworld.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopback.h"

namespace {
class OrvelIdlerSaveTest : public testing::Test
{
protected:
    void SetUp() override { m_KeepBefore = CGameSettings::Instance()->m_AutosavesToKeep; }
    void TearDown() override
    {
        CGameSettings::Instance()->m_AutosavesToKeep = m_KeepBefore;
        CGameSettings::Instance()->m_CompressAutosaves = false;
    }

    CCurrentGameState& State() { return m_World.State(); }
    CRecordingView& View() { return m_World.m_View; }
    std::string Read(const std::string& path) const { return m_Dir.m_User.ReadFile(path); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(m_Dir.m_User / path); }
    // The saves below "save games", sorted.
    std::vector<std::string> Saves() const
    {
        std::vector<std::string> saves;
        if (!Exists("save games"))
            return saves;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_Dir.m_User / "save games")) {
            if (entry.is_regular_file())
                saves.push_back(std::filesystem::relative(entry.path(), m_Dir.m_User / "save games").string());
        }
        std::sort(saves.begin(), saves.end());
        return saves;
    }

    CTestUserDir m_Dir;
    CTestGameWorld m_World;
    int32_t m_KeepBefore = 0;
};

// What a text save begins with.
std::string TextMagic()
{
    return std::string(GetSaveFilePrefix()) + "txt";
}
}  // namespace

TEST_F(OrvelIdlerSaveTest, SavingToAPathWritesTheGamePlainOrZipped)
{
    ASSERT_TRUE(View().SaveToPath("save games/plain.vlm", true, false));
    const std::string plain = Read("save games/plain.vlm");
    EXPECT_EQ(plain.substr(0, TextMagic().size()), TextMagic());
    EXPECT_EQ(View().GetMenuRefreshes(), 1);

    ASSERT_TRUE(View().SaveToPath("save games/zipped.vlm", false, true));
    const std::string zipped = Read("save games/zipped.vlm");
    EXPECT_EQ(zipped.substr(0, 2), "PK");
    EXPECT_NE(zipped.find("meta"), std::string::npos);
    EXPECT_EQ(View().GetMenuRefreshes(), 1);
    EXPECT_EQ(Saves(), (std::vector<std::string>{"plain.vlm", "zipped.vlm"}));

    // Saving again replaces the file whole and leaves nothing beside it.
    ASSERT_TRUE(View().SaveToPath("save games/plain.vlm", false, false));
    EXPECT_EQ(Read("save games/plain.vlm"), plain);
    EXPECT_EQ(Saves(), (std::vector<std::string>{"plain.vlm", "zipped.vlm"}));
}

TEST_F(OrvelIdlerSaveTest, AFailedSaveLeavesTheEarlierFileAsItWas)
{
    m_Dir.m_User.WriteFile("save games/only.vlm", "the earlier save");
    // The file beside it cannot be made: the write fails before the earlier save is touched.
    std::filesystem::create_directories(m_Dir.m_User / "save games/only.vlm.tmp");
    EXPECT_FALSE(View().SaveToPath("save games/only.vlm", false, true));
    EXPECT_EQ(Read("save games/only.vlm"), "the earlier save");

    // A path that leaves the user directory is refused.
    CLogCapture log;
    EXPECT_FALSE(View().SaveToPath("../outside.vlm", false, false));
    EXPECT_FALSE(std::filesystem::exists(m_Dir.m_User / "../outside.vlm"));
    EXPECT_EQ(log.Texts(LOG_KORVATH_ERROR), std::vector<std::string>{"Save path refused: ../outside.vlm"});
}

TEST_F(OrvelIdlerSaveTest, TheCloudSaveAnswersWhatTheStorageAllows)
{
    EXPECT_EQ(View().SaveToCloudFile(nullptr, false, true), 1);
    CSteamRemoteStorage storage;
    CCloudFile file(&storage, "save games/cloud.vlm", false);
    // This platform has no cloud storage: the write fails.
    EXPECT_EQ(View().SaveToCloudFile(&file, true, true), 6);
    EXPECT_EQ(View().GetMenuRefreshes(), 0);
}

TEST_F(OrvelIdlerSaveTest, TheBronzemanAutosaveKeepsTheIronmanSavePath)
{
    State().SetIronman(true);
    State().SetBronzeman(true);
    State().SetIronmanSavePath("save games/my game.vlm");
    View().RunAutosaves();
    EXPECT_TRUE(Saves().empty()) << "nothing is written without a request";

    View().SetAutosaveRequest(true);
    View().RunAutosaves();
    EXPECT_FALSE(View().IsAutosaveRequested());
    EXPECT_EQ(Saves(), std::vector<std::string>{"autosave_bronzeman.vlm"});
    EXPECT_EQ(Read(COrvelIdler::BronzemanAutosavePath).substr(0, 2), "PK");
    EXPECT_EQ(State().GetIronmanSavePath(), "save games/my game.vlm");
    EXPECT_TRUE(State().IsIronman());
    EXPECT_TRUE(State().IsBronzeman());
    EXPECT_TRUE(View().GetDialogs().empty());
    EXPECT_EQ(View().GetMenuRefreshes(), 0);

    // An ironman game without bronzeman has no autosave.
    State().SetBronzeman(false);
    std::filesystem::remove(m_Dir.m_User / COrvelIdler::BronzemanAutosavePath);
    View().SetAutosaveRequest(true);
    View().RunAutosaves();
    EXPECT_TRUE(Saves().empty());
}

TEST_F(OrvelIdlerSaveTest, TheAutosaveKeepsTwoOlderOnes)
{
    CGameSettings::Instance()->m_AutosavesToKeep = 0;
    struct SCase
    {
        std::vector<std::pair<std::string, std::string>> before;
        std::vector<std::pair<std::string, std::string>> after;
    };
    const std::string fresh = "(new)";
    for (const SCase& test : {
             SCase{{}, {{"autosave.vlm", fresh}}},
             SCase{{{"autosave.vlm", "A"}}, {{"autosave.vlm", fresh}, {"oldautosave.vlm", "A"}}},
             SCase{{{"autosave.vlm", "A"}, {"oldautosave.vlm", "B"}},
                   {{"autosave.vlm", fresh}, {"oldautosave.vlm", "A"}, {"olderautosave.vlm", "B"}}},
             SCase{{{"autosave.vlm", "A"}, {"oldautosave.vlm", "B"}, {"olderautosave.vlm", "C"}},
                   {{"autosave.vlm", fresh}, {"oldautosave.vlm", "A"}, {"olderautosave.vlm", "B"}}},
         }) {
        SCOPED_TRACE(test.before.size());
        std::filesystem::remove_all(m_Dir.m_User / "save games");
        for (const auto& [name, content] : test.before)
            m_Dir.m_User.WriteFile("save games/" + name, content);
        View().SetAutosaveRequest(true);
        View().RunAutosaves();
        EXPECT_FALSE(View().IsAutosaveRequested());
        std::vector<std::pair<std::string, std::string>> after;
        for (const std::string& name : Saves()) {
            const std::string content = Read("save games/" + name);
            after.emplace_back(name, content.rfind(TextMagic(), 0) == 0 ? fresh : content);
        }
        EXPECT_EQ(after, test.after);
    }
}

TEST_F(OrvelIdlerSaveTest, TheAutosaveRotatesAsManyAsItKeeps)
{
    CGameSettings::Instance()->m_AutosavesToKeep = 3;
    CGameSettings::Instance()->m_CompressAutosaves = true;
    m_Dir.m_User.WriteFile("save games/Autosaves/Autosave0.vlm", "0");
    m_Dir.m_User.WriteFile("save games/Autosaves/Autosave1.vlm", "1");
    m_Dir.m_User.WriteFile("save games/Autosaves/Autosave2.vlm", "2");
    View().SetAutosaveRequest(true);
    View().RunAutosaves();
    EXPECT_EQ(Saves(), (std::vector<std::string>{"Autosaves/Autosave0.vlm", "Autosaves/Autosave1.vlm",
                                                 "Autosaves/Autosave2.vlm"}));
    EXPECT_EQ(Read("save games/Autosaves/Autosave0.vlm").substr(0, 2), "PK");
    EXPECT_EQ(Read("save games/Autosaves/Autosave1.vlm"), "0");
    EXPECT_EQ(Read("save games/Autosaves/Autosave2.vlm"), "1");
}

TEST_F(OrvelIdlerSaveTest, DoAutosaveMakesTheNextFrameWriteTheAutosave)
{
    CDoAutosaveCommand(true).Execute();
    View().RunAutosaves();
    EXPECT_EQ(Saves(), std::vector<std::string>{"autosave.vlm"});
    EXPECT_EQ(Read("save games/autosave.vlm").rfind(TextMagic(), 0), 0u);
    EXPECT_FALSE(View().IsAutosaveRequested());
}

TEST_F(OrvelIdlerSaveTest, OnlyTheHostWritesTheAutosave)
{
    CSession client(CGameDescription("AutosaveClient", LoopbackAddress(), FreeUdpPort(), "", SESSION_MODE_CLIENT,
                                     SESSION_ROLE_CLIENT, CVersion("", 0), false));
    ASSERT_FALSE(client.IsHost());
    COrvelIdler view(&client);
    view.SetAutosaveRequest(true);
    view.RunAutosaves();
    EXPECT_TRUE(view.IsAutosaveRequested());
    EXPECT_TRUE(Saves().empty());
}

TEST_F(OrvelIdlerSaveTest, FinishedDialogsAreClosedByTheView)
{
    View().AddDialog(std::make_unique<CDialogWindow>("DefaultInfoDialog"));
    View().AddDialog(std::make_unique<CDialogWindow>("DefaultConfirm"));
    View().GetDialogs()[0]->Close();
    View().CloseFinishedDialogs();
    ASSERT_EQ(View().GetDialogs().size(), 1u);
    EXPECT_EQ(View().GetDialogs()[0]->GetType(), "DefaultConfirm");
}
