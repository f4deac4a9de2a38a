// Tests of the in-game view's saves: the whole game written to a file of the user directory, plain or
// zipped, replacing the earlier file only when complete; the monthly autosave schedule, the autosave with
// its rotations, its cloud fallback, the ironman and the bronzeman saves; and the dialogs the view closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/base/log/channellogmanager.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/gamedescription.h"
#include "platform/steamremotestorage.h"
#include "source/character/character.h"
#include "source/console/consolecmdmanager.h"
#include "source/gamesettings.h"
#include "source/gamestatecommands/doautosavecommand.h"
#include "source/orvelidler/dialogwindow.h"
#include "source/title/landedtitle.h"
#include "tests/support/commandworld.h"
#include "tests/support/dates.h"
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

namespace {
// The overnight switch and the autosave interval as they were, back after the test.
class OrvelIdlerScheduleTest : public OrvelIdlerSaveTest
{
protected:
    void SetUp() override
    {
        OrvelIdlerSaveTest::SetUp();
        m_IntervalBefore = CGameSettings::Instance()->GetAutosaveInterval();
    }
    void TearDown() override
    {
        SetOvernightMode(false);
        CGameSettings::Instance()->SetAutosaveInterval(m_IntervalBefore);
        OrvelIdlerSaveTest::TearDown();
    }

    int32_t m_IntervalBefore = 0;
};
}  // namespace

TEST_F(OrvelIdlerScheduleTest, TheMonthlyCheckRequestsAnAutosaveByTheInterval)
{
    struct SCase
    {
        int32_t interval;
        bool overnight;
        const char* date;
        bool due;
    };
    for (const SCase& test : {
             SCase{AUTOSAVE_HALFYEAR, false, "1066.1.1", true},
             SCase{AUTOSAVE_HALFYEAR, false, "1066.7.1", true},
             SCase{AUTOSAVE_HALFYEAR, false, "1066.2.1", false},
             SCase{AUTOSAVE_HALFYEAR, false, "1066.6.1", false},
             SCase{AUTOSAVE_HALFYEAR, false, "1066.12.1", false},
             SCase{AUTOSAVE_MONTHLY, false, "1066.3.1", true},
             SCase{AUTOSAVE_YEARLY, false, "1067.1.1", true},
             SCase{AUTOSAVE_YEARLY, false, "1067.7.1", false},
             SCase{AUTOSAVE_FIVE_YEAR, false, "1070.1.1", true},
             SCase{AUTOSAVE_FIVE_YEAR, false, "1071.1.1", false},
             SCase{AUTOSAVE_FIVE_YEAR, false, "1070.2.1", false},
             SCase{AUTOSAVE_TEN_YEAR, false, "1070.1.1", true},
             SCase{AUTOSAVE_TEN_YEAR, false, "1075.1.1", false},
             SCase{AUTOSAVE_TWENTY_FIVE_YEAR, false, "1075.1.1", true},
             SCase{AUTOSAVE_FIFTY_YEAR, false, "1075.1.1", false},
             SCase{AUTOSAVE_FIFTY_YEAR, false, "1050.1.1", true},
             SCase{AUTOSAVE_HUNDRED_YEAR, false, "1100.1.1", true},
             SCase{AUTOSAVE_HUNDRED_YEAR, false, "1150.1.1", false},
             SCase{AUTOSAVE_NEVER, false, "1067.1.1", false},
             // A stored number beyond the table saves never.
             SCase{9, false, "1067.1.1", false},
             // The overnight switch saves at least every January.
             SCase{AUTOSAVE_NEVER, true, "1067.1.1", true},
             SCase{AUTOSAVE_NEVER, true, "1068.1.1", true},
             SCase{AUTOSAVE_NEVER, true, "1067.7.1", false},
             SCase{AUTOSAVE_HUNDRED_YEAR, true, "1067.1.1", true},
             SCase{9, true, "1067.1.1", true},
             SCase{AUTOSAVE_MONTHLY, true, "1067.3.1", true},
             SCase{AUTOSAVE_HALFYEAR, true, "1067.7.1", true},
         }) {
        SCOPED_TRACE(std::string(test.date) + " interval " + std::to_string(test.interval) +
                     (test.overnight ? " overnight" : ""));
        SetOvernightMode(test.overnight);
        CGameSettings::Instance()->SetAutosaveInterval(test.interval);
        State().SetDate(DateOf(test.date));
        COrvelIdler view(&m_World.m_Session);
        view.SetAutosaveRequest(true);
        view.OnNewMonth();
        EXPECT_EQ(view.IsAutosaveRequested(), test.due);
    }
}

TEST_F(OrvelIdlerScheduleTest, IronmanGamesSaveByTheCountdownAndBronzemanOnesByTheInterval)
{
    CGameSettings::Instance()->SetAutosaveInterval(AUTOSAVE_MONTHLY);
    struct SCase
    {
        bool bronzeman;
        int32_t before;
        const char* date;
        int32_t after;
        bool requested;
    };
    for (const SCase& test : {
             SCase{false, 10, "1066.7.1", 3, false},
             SCase{false, 10, "1066.1.1", 3, false},
             SCase{false, 2, "1066.7.1", 2, false},
             SCase{false, 0, "1066.7.1", 0, false},
             SCase{false, -1, "1066.7.1", 3, false},
             SCase{false, 10, "1066.3.1", 10, false},
             SCase{true, 10, "1066.7.1", 10, true},
             SCase{true, -1, "1066.3.1", -1, true},
         }) {
        SCOPED_TRACE(std::string(test.date) + " from " + std::to_string(test.before) +
                     (test.bronzeman ? " bronzeman" : ""));
        State().SetIronman(true);
        State().SetBronzeman(test.bronzeman);
        State().SetDate(DateOf(test.date));
        COrvelIdler view(&m_World.m_Session);
        view.SetDailyCountdown(test.before);
        view.OnNewMonth();
        EXPECT_EQ(view.GetDailyCountdown(), test.after);
        EXPECT_EQ(view.IsAutosaveRequested(), test.requested);
    }
}

TEST_F(OrvelIdlerScheduleTest, ANetworkHostAsksEveryPeerAndAClientWaitsForTheHost)
{
    CGameSettings::Instance()->SetAutosaveInterval(AUTOSAVE_MONTHLY);
    State().SetDate(DateOf("1066.3.1"));
    COrvelIdler host(&m_World.m_Session);
    host.SetMultiplayer(true);
    ASSERT_TRUE(m_World.m_Session.IsHost());
    host.OnNewMonth();
    EXPECT_FALSE(host.IsAutosaveRequested()) << "the host's own request comes with the command";
    m_World.m_Session.Update();
    EXPECT_TRUE(View().IsAutosaveRequested()) << "doautosave reached the world's view";

    CSession client(CGameDescription("ScheduleClient", LoopbackAddress(), FreeUdpPort(), "", SESSION_MODE_CLIENT,
                                     SESSION_ROLE_CLIENT, CVersion("", 0), false));
    COrvelIdler peer(&client);
    peer.SetMultiplayer(true);
    peer.OnNewMonth();
    EXPECT_FALSE(peer.IsAutosaveRequested());
}

TEST_F(OrvelIdlerSaveTest, AFailedAutosaveMovesNoOlderOneAndNamesItsPath)
{
    struct SCase
    {
        int32_t keep;
        std::vector<std::string> before;
        std::string path;
    };
    for (const SCase& test : {
             SCase{0, {"autosave.vlm", "oldautosave.vlm", "olderautosave.vlm"}, "save games/autosave.vlm"},
             SCase{3,
                   {"Autosaves/Autosave0.vlm", "Autosaves/Autosave1.vlm", "Autosaves/Autosave2.vlm"},
                   "save games/Autosaves/Autosave0.vlm"},
         }) {
        SCOPED_TRACE(test.keep);
        std::filesystem::remove_all(m_Dir.m_User / "save games");
        CGameSettings::Instance()->m_AutosavesToKeep = test.keep;
        for (const std::string& name : test.before)
            m_Dir.m_User.WriteFile("save games/" + name, name);
        // The new autosave cannot be written beside its place.
        std::filesystem::create_directories(m_Dir.m_User / (test.path + ".tmp"));
        CLogCapture log;
        View().SetAutosaveRequest(true);
        View().RunAutosaves();
        EXPECT_FALSE(View().IsAutosaveRequested());
        for (const std::string& name : test.before)
            EXPECT_EQ(Read("save games/" + name), name);
        const std::vector<std::string> errors = log.Texts(LOG_KORVATH_ERROR);
        EXPECT_NE(std::find(errors.begin(), errors.end(), "Autosave to " + test.path + " failed"), errors.end());
    }
}

TEST_F(OrvelIdlerSaveTest, TheCloudAutosaveFallsBackToDisk)
{
    CGameSettings::Instance()->m_AutosaveToCloud = true;
    CSteamRemoteStorage unavailable;
    // Content offered makes the storage answer as available; it still takes no file.
    CSteamRemoteStorage refusing;
    refusing.OfferLocalContent(m_Dir.m_User / "offered");
    ASSERT_TRUE(refusing.IsCloudAvailable());
    for (CSteamRemoteStorage* storage : {static_cast<CSteamRemoteStorage*>(nullptr), &unavailable, &refusing}) {
        for (const auto& [keep, written] : {std::pair<int32_t, std::string>{0, "autosave.vlm"},
                                            std::pair<int32_t, std::string>{3, "Autosaves/Autosave0.vlm"}}) {
            SCOPED_TRACE(std::string(storage == nullptr        ? "none"
                                     : storage == &unavailable ? "unavailable"
                                                               : "refusing") +
                         " keeping " + std::to_string(keep));
            CGameSettings::Instance()->m_AutosavesToKeep = keep;
            std::filesystem::remove_all(m_Dir.m_User / "save games");
            View().SetCloudStorage(storage);
            View().SetAutosaveRequest(true);
            EXPECT_EQ(View().AutosaveToCloud(), false);
            EXPECT_EQ(View().IsAutosaveRequested(), true) << "the disk autosave still has its request";
            View().RunAutosaves();
            EXPECT_FALSE(View().IsAutosaveRequested());
            EXPECT_EQ(Saves(), std::vector<std::string>{written});
        }
    }
    View().SetCloudStorage(nullptr);
    CGameSettings::Instance()->m_AutosaveToCloud = false;
}

TEST_F(OrvelIdlerSaveTest, TheIronmanSaveWaitsForItsCountdownAndReportsAFailure)
{
    State().SetIronman(true);
    State().SetBronzeman(false);
    State().SetIronmanSavePath("save games/iron.vlm");
    m_Dir.m_User.WriteFile("save games/iron.vlm", "earlier");
    View().SetDailyCountdown(2);
    View().RunAutosaves();
    EXPECT_EQ(Read("save games/iron.vlm"), "earlier");
    EXPECT_EQ(View().GetDailyCountdown(), 2);

    View().SetDailyCountdown(0);
    View().RunAutosaves();
    EXPECT_EQ(Read("save games/iron.vlm").substr(0, 2), "PK");
    EXPECT_EQ(View().GetDailyCountdown(), -1);
    EXPECT_TRUE(View().GetDialogs().empty());

    // The ironman file must exist: a missing one is reported and not retried.
    State().SetIronmanSavePath("save games/gone.vlm");
    EXPECT_EQ(View().LowerIronmanSaveCountdown(0), -1);
    CLogCapture log;
    View().RunAutosaves();
    EXPECT_FALSE(Exists("save games/gone.vlm"));
    EXPECT_EQ(View().GetDailyCountdown(), -1);
    ASSERT_EQ(View().GetDialogs().size(), 1u);
    EXPECT_EQ(View().GetDialogs()[0]->GetType(), "DefaultConfirm");
    EXPECT_EQ(View().GetDialogs()[0]->GetTitle(), "SAVEGAME_ERROR_WRITING");
    EXPECT_EQ(View().GetDialogs()[0]->GetDescription(), "SAVEGAME_ERROR_WRITING_INVALID");
    EXPECT_EQ(log.Texts(LOG_KORVATH_ERROR), std::vector<std::string>{"The ironman save to save games/gone.vlm failed"});
    View().RunAutosaves();
    EXPECT_EQ(View().GetDialogs().size(), 1u);
}

TEST_F(OrvelIdlerScheduleTest, FromRandomLogLevelTwoEachMonthHasItsRandomLogFile)
{
    const int32_t levelBefore = GetRandomLogLevel();
    const CString prefix = LogPrefix;
    const CString postfix = LogPostfix;
    LogPrefix = "a_";
    LogPostfix = "_b";
    CLogManager::SetInstance(new CChannelLogManager);
    const std::string nullKey = CCurrentGameState::GetLocalCharacter().GetPrimaryTitle().GetKey();
    struct SCase
    {
        int32_t level;
        const char* date;
        const char* line;
        std::string file;
    };
    for (const SCase& test : {
             SCase{1, "1066.4.1", "level one", ""},
             SCase{2, "1066.4.1", "april", "logs/random_a_3" + nullKey + "_b.log"},
             SCase{3, "1066.5.1", "may", "logs/random_a_4" + nullKey + "_b.log"},
         }) {
        SCOPED_TRACE(test.date);
        SetRandomLogLevel(test.level);
        State().SetDate(DateOf(test.date));
        View().COrvelIdler::OnNewMonth();
        LOG_LINE(LOG_RANDOM) << test.line;
        if (!test.file.empty()) {
            const std::string text = Read(test.file);
            EXPECT_NE(text.find(test.line), std::string::npos) << text;
        }
    }
    EXPECT_EQ(Read("logs/random_a_3" + nullKey + "_b.log").find("may"), std::string::npos)
        << "a new month's file takes the lines";
    CLogManager::SetInstance(nullptr);
    SetRandomLogLevel(levelBefore);
    LogPrefix = prefix;
    LogPostfix = postfix;
}
