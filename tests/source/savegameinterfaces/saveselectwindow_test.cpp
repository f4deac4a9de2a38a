// Tests of looking a save up by its name in the save-select window: the save of that name wins over
// newer ones, unreadable saves and the prepared alternate starts are passed over, and a name that leads
// nowhere chooses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/savegamehelper.h"
#include "source/main/gamelogchannel.h"
#include "source/savegameinterfaces/saveselectwindow.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {

// A text save whose header this build loads, played by the character of the id.
std::string Save(uint32_t player, bool ironman = false)
{
    // An ironman save names the file it belongs to, with the generator's seed and count.
    const std::string iron = ironman ? "ironman=\"save games/iron.vlm\"\nseed=1\ncount=0\n" : "";
    return "VLMtxt\nversion=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=" + std::to_string(player) + " type=66 }\n" +
           iron + "player_realm=\"k_a\"\n";
}

class SaveSelectWindowTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
        Put("old.vlm", Save(1), 40);
        Put("sub/deep.vlm", Save(2), 30);
        Put("newer.vlm", Save(3), 20);
        Put("broken.vlm", "VLMtxt\nplayer_realm=\"k_a\"\n", 10);
        Put("alternate_start/prepared.vlm", Save(4), 1);
    }

    void Put(const std::string& name, const std::string& bytes, int32_t hoursAgo)
    {
        m_User.WriteFile("save games/" + name, bytes);
        std::filesystem::last_write_time(m_User / ("save games/" + name),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }
};

}  // namespace

TEST_F(SaveSelectWindowTest, ANameFindsItsSaveElseTheNewestLoadableOne)
{
    struct SCase
    {
        std::vector<CString> folders;
        const char* name;
        bool found;
        const char* foundName;
        const char* path;
        uint32_t player;
    };
    const SCase cases[] = {
        {{}, "old", true, "old.vlm", "old.vlm", 1},
        {{}, "old.vlm", true, "old.vlm", "old.vlm", 1},
        {{}, "deep.vlm", true, "deep.vlm", "sub/deep.vlm", 2},
        {{}, "sub/deep.vlm", true, "deep.vlm", "sub/deep.vlm", 2},
        // Unreadable, or a prepared alternate start outside its folder: the newest loadable save stands in.
        {{}, "broken", false, "newer.vlm", "newer.vlm", 3},
        {{}, "prepared", false, "newer.vlm", "newer.vlm", 3},
        {{}, "missing", false, "newer.vlm", "newer.vlm", 3},
        {{"alternate_start"}, "prepared", true, "prepared.vlm", "prepared.vlm", 4},
        {{"sub"}, "old", false, "deep.vlm", "deep.vlm", 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSaveSelectWindow window(true, {});
        window.SetFolders(c.folders);
        EXPECT_EQ(window.FindSaveByName(c.name, nullptr), c.found);
        const CSaveSelectWindow::SFoundSave& found = window.GetFoundSave();
        EXPECT_EQ(found.name, c.foundName);
        EXPECT_EQ(found.path, c.path);
        EXPECT_EQ(found.player.GetId().GetId(), c.player);
        EXPECT_TRUE(found.summaryRead);
    }
}

TEST_F(SaveSelectWindowTest, ContinuingChoosesOnlyTheSaveOfTheName)
{
    Put("iron.vlm", Save(9, true), 50);
    CSaveSelectWindow window(true, {});
    window.Open();
    window.ContinueSave("iron", nullptr);
    EXPECT_TRUE(window.IsAccepted());
    EXPECT_TRUE(window.IsContinueMode());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(window.GetChosenSave().name, "iron.vlm");
    EXPECT_TRUE(window.GetChosenSave().ironman);
    EXPECT_EQ(window.GetChosenSave().player.GetId().GetId(), 9u);

    CSaveSelectWindow other(true, {});
    CLogCapture log;
    other.ContinueSave("nowhere", nullptr);
    EXPECT_FALSE(other.IsAccepted());
    EXPECT_FALSE(other.IsContinueMode());
    EXPECT_TRUE(other.GetChosenSave().name.empty());
    // The unreadable save has its own line; the failure to continue is said once.
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.rfind("CONTINUE_FAILED_TITLE", 0) == 0; }),
              1);
}

TEST_F(SaveSelectWindowTest, AnEmptySaveFolderFindsNothing)
{
    std::filesystem::remove_all(m_User / "save games");
    CSaveSelectWindow window(true, {});
    EXPECT_FALSE(window.FindSaveByName("old", nullptr));
    EXPECT_FALSE(window.GetFoundSave().summaryRead);
    window.StartLoad();
    EXPECT_FALSE(window.IsAccepted()) << "nothing read, nothing chosen";
}
