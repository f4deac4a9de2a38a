// Tests of loading a save into the world state: files, zip archives and cloud files, the failures that
// leave no campaign to play, the save folder of prepared alternate starts, the human flags after a load,
// the repairs of the record pools, and the start of play for loaded and new campaigns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/application/telemetry.h"
#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "platform/cloudfile.h"
#include "source/bloodline/bloodline.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/recordpools.h"
#include "source/main/gamelogchannel.h"
#include "source/society_object/society.h"
#include "source/society_object/societytype.h"
#include "tests/support/logcapture.h"
#include "tests/support/testdata.h"
#include "tests/support/testrealm.h"
#include "tests/support/vfsfixture.h"

namespace {

constexpr const char* PlainSave = "VLMtxt\nplaythrough_id = 42\n";

bool HasHumanFlag(const CCharacter& character)
{
    return character.GetRulerData() != nullptr && (character.GetRulerData()->m_Flags2 & RULER2_HUMAN) != 0;
}

std::string ReadFixture(const char* name)
{
    std::ifstream in(TestDataFolder() / "savegames" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LoadGameTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
        m_Characters = std::make_unique<CTestWorldCharacters>();
    }
    void TearDown() override
    {
        m_Characters.reset();
        CHistory::Destroy();
        CCurrentGameState::SetCloudReadBufferBusy(false);
        CVirtualFileSystemTest::TearDown();
    }

    CCurrentGameState& State() { return m_Characters->m_World.State(); }

    // Writes the bytes below the user folder, where the virtual file system finds them.
    void PutUserFile(const std::string& path, const std::string& bytes)
    {
        const std::filesystem::path full = m_User / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::unique_ptr<CTestWorldCharacters> m_Characters;
};

TEST_F(LoadGameTest, AZipLoadsItsFirstSaveMemberAndNeverItsMeta)
{
    PutUserFile("save games/zipped.vlm", ReadFixture("meta_and_game.zip"));
    CLogCapture log;
    ASSERT_TRUE(State().LoadGameFromFile("save games/zipped.vlm"));
    EXPECT_TRUE(log.Texts(LOG_ERROR).empty());
    EXPECT_EQ(State().GetPlaythroughId(), 42) << "read from game.vlm, not from meta";
    EXPECT_TRUE(State().IsLoadedFromSave());
    EXPECT_FALSE(State().IsLoadedFromCloud());
    EXPECT_EQ(State().GetSaveFolder(), "save games/");
}

TEST_F(LoadGameTest, AZipWithoutAReadableSaveFailsWithTheLoadersLogLines)
{
    struct SCase
    {
        const char* fixture;
        const char* message;
    };
    const SCase cases[] = {
        {"meta_only.zip", "Zipped save game does not hold any game saves!"},
        {"bad_member.zip", "Could not decompress save game file content"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        State().SetPlaythroughId(5);
        PutUserFile("save games/broken.vlm", ReadFixture(c.fixture));
        CLogCapture log;
        EXPECT_FALSE(State().LoadGameFromFile("save games/broken.vlm"));
        const std::vector<std::string> errors = log.Texts(LOG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::string("Failed to load save file File exception: ") + c.message);
        EXPECT_FALSE(State().IsLoadedFromSave()) << "a failed load is no campaign to play";
        EXPECT_EQ(State().GetPlaythroughId(), 0) << "nothing of the world before is left";
    }
}

TEST_F(LoadGameTest, AFileThatCannotBeOpenedFailsAfterTheRetry)
{
    CLogCapture log;
    EXPECT_FALSE(State().LoadGameFromFile("save games/missing.vlm"));
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Failed to load save file File exception: ", 0), 0u) << errors[0];
    EXPECT_FALSE(State().IsLoadedFromSave());
}

TEST_F(LoadGameTest, ASaveOfThePreparedAlternateStartsKeepsNoSaveFolder)
{
    struct SCase
    {
        const char* path;
        const char* folder;
    };
    const SCase cases[] = {
        {"save games/alternate_start/prepared.vlm", ""},
        {"save games/mine.vlm", "save games/"},
        {"save games/alternate_start/deeper/prepared.vlm", "save games/alternate_start/deeper/"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path);
        PutUserFile(c.path, PlainSave);
        ASSERT_TRUE(State().LoadGameFromFile(c.path));
        EXPECT_EQ(State().GetSaveFolder(), c.folder);
    }
}

TEST_F(LoadGameTest, ACloudSaveFailsWithoutCloudStorageAndWhileTheBufferIsHeld)
{
    const CCloudFile file("cloud.vlm", "save games", 64, 0, true);
    for (const bool busy : {false, true}) {
        SCOPED_TRACE(busy);
        CCurrentGameState::SetCloudReadBufferBusy(busy);
        State().SetPlaythroughId(5);
        CLogCapture log;
        EXPECT_FALSE(State().LoadGameFromCloud(file));
        const std::vector<std::string> errors = log.Texts(LOG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Failed to load save file File exception: ", 0), 0u) << errors[0];
        EXPECT_FALSE(State().IsLoadedFromCloud());
        EXPECT_EQ(CCurrentGameState::IsCloudReadBufferBusy(), busy) << "the holder keeps its buffer";
        if (busy)
            EXPECT_EQ(State().GetPlaythroughId(), 5) << "a load that never began leaves the world alone";
    }
}

// After a load the players of the session decide who is human, whatever the save's flags said.
TEST_F(LoadGameTest, TheSessionsPlayersSetTheHumanFlagsWithTheirLogLines)
{
    CCharacter& played = m_Characters->MakeCharacter("Played");
    CCharacter& formerPlayer = m_Characters->MakeCharacter("Former");
    CCharacter& other = m_Characters->MakeCharacter("Other");
    CCharacter& remote = m_Characters->MakeCharacter("Remote");
    for (CCharacter* character : {&played, &formerPlayer, &other, &remote})
        State().GetCharacterManager().AddCharacter(*character);
    formerPlayer.SetPlayer(true);
    m_Characters->m_World.Player().SetCharacter(played);
    CHumanPlayer second("Second", 77);
    second.SetCharacter(remote);
    State().AddHumanPlayer(second);

    CLogCapture log;
    State().BindPlayersToLoadedCharacters();
    State().ApplyControlToHumanFlags();
    EXPECT_TRUE(HasHumanFlag(played));
    EXPECT_TRUE(HasHumanFlag(remote));
    EXPECT_FALSE(HasHumanFlag(formerPlayer));
    EXPECT_FALSE(HasHumanFlag(other));
    EXPECT_EQ(State().GetControlState(played), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(State().GetControlState(remote), CONTROL_OTHER_HUMAN);
    EXPECT_EQ(&State().GetPlayerCharacter(), &played);
    const std::vector<std::string> lines = log.Texts(LOG_APPLICATION_DEBUG);
    const std::vector<std::string> expected = {
        "Setting character '" + std::string(played.GetNameOfTitle()) + "' as human",
        "Removing character '" + std::string(formerPlayer.GetNameOfTitle()) + "' as human",
        "Setting character '" + std::string(remote.GetNameOfTitle()) + "' as human",
    };
    EXPECT_EQ(lines, expected);

    // A second pass finds nothing to change.
    CLogCapture again;
    State().ApplyControlToHumanFlags();
    EXPECT_TRUE(again.Texts(LOG_APPLICATION_DEBUG).empty());
}

TEST_F(LoadGameTest, ABloodlineWhoseFounderIsGoneIsRemoved)
{
    CCharacter& founder = m_Characters->MakeCharacter("Founder");
    CRecordPool<CBloodline>& pool = State().GetRecordPools().GetBloodlines();
    const uint32_t kept = pool.Alloc();
    pool.Resolve(kept).SetFounder(founder);
    const uint32_t orphan = pool.Alloc();
    {
        CCharacter gone(false, true);
        gone.AssignNewIdentity();
        pool.Resolve(orphan).SetFounder(gone);
    }
    pool.Alloc();
    State().AfterLoadBloodlines();
    std::vector<uint32_t> handles;
    pool.CollectHandles(handles);
    EXPECT_EQ(handles.size(), 1u);
    EXPECT_TRUE(pool.Resolve(kept).IsValid());
    EXPECT_FALSE(pool.Resolve(orphan).IsValid());
}

TEST_F(LoadGameTest, SocietiesWithoutAValidTypeAreRemoved)
{
    CRecordPool<CSociety>& pool = State().GetRecordPools().GetSocieties();
    const CSocietyType type("the_order");
    pool.Resolve(pool.Alloc()).SetType(type);
    pool.Alloc();
    pool.Alloc();
    EXPECT_EQ(State().RemoveInvalidSocieties(), 2);
    EXPECT_EQ(pool.GetLiveCount(), 1u);
    EXPECT_EQ(State().RemoveInvalidSocieties(), 0);
}

// A new campaign draws its playthrough id and reports it; a loaded one keeps its own.
TEST_F(LoadGameTest, BeginPlayDrawsAPlaythroughIdOnlyForANewCampaign)
{
    for (const bool fromSave : {false, true}) {
        SCOPED_TRACE(fromSave);
        ClearSentTelemetryEvents();
        State().SetPlaythroughId(1234);
        State().SetLoadedFromSave(fromSave);
        State().SetFirstAlternateStart(true);
        CSyncRandomLock unlocked(false);
        SetSyncRandomSeed(99);
        const int32_t count = GetSyncRandomCount();
        State().BeginPlay();
        EXPECT_FALSE(State().IsFirstAlternateStart());
        // The alternate start's scope draws its seed first.
        EXPECT_EQ(GetSyncRandomCount(), count + (fromSave ? 1 : 2));
        const std::vector<STelemetryEvent>& events = GetSentTelemetryEvents();
        if (fromSave) {
            EXPECT_EQ(State().GetPlaythroughId(), 1234);
            EXPECT_TRUE(events.empty());
        } else {
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].fields.at(0).second, ToString(State().GetPlaythroughId()));
        }
    }
}

}  // namespace
