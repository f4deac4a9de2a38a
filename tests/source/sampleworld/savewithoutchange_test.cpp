// Tests of the sample world saved while it runs: writing a save, as text, in binary or zipped, changes
// nothing in the world, so the days after it give the same checksums as those of a twin never saved, and a
// second save of the same day is the same file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "tests/support/gameworld.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/savekeys.h"

namespace {

enum ESaveForm
{
    SAVE_NONE,
    SAVE_TEXT,
    SAVE_BINARY,
    SAVE_ZIPPED,
};

class SampleWorldSaveWithoutChangeTest : public CRunningSampleWorldTest
{
protected:
    void SetUp() override
    {
        CRunningSampleWorldTest::SetUp();
        SetRandomLogLevel(1);
    }

    static void RunDay(CSession& session)
    {
        session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
        session.Update();
    }

    static std::string Save(ESaveForm form)
    {
        CMemoryFile file(new CByteBuffer, true, form == SAVE_BINARY ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
        file.SetName("save games/twin.vlm");
        const bool written = form == SAVE_ZIPPED ? WriteCompressedSaveGame(file, State(), nullptr, 0)
                                                 : WriteSaveGame(file, State(), nullptr, 0);
        EXPECT_TRUE(written);
        return std::string(reinterpret_cast<const char*>(file.GetContent()), size_t(file.GetContentSize()));
    }

    // Five days of the world, the save of the form (none for the twin), then the world checksums and the
    // count of characters with ruler data on each of 30 more days.
    std::vector<std::vector<int32_t>> RunAround(ESaveForm form)
    {
        CSession session("InitialSession", "localhost");
        CRecordingView view(&session);
        PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        StartWorld();
        for (int32_t day = 0; day < 5; ++day)
            RunDay(session);
        if (form != SAVE_NONE) {
            const std::string first = Save(form);
            EXPECT_FALSE(first.empty());
            EXPECT_TRUE(Save(form) == first) << "a second save of the same day differs";
        }
        std::vector<std::vector<int32_t>> days;
        for (int32_t day = 0; day < 30; ++day) {
            RunDay(session);
            std::vector<int32_t> values;
            State().ComputeChecksums(values, KW_daily_tick);
            int32_t rulers = 0;
            for (const CCharacter* character : State().GetCharacterManager().GetCharacters())
                rulers += character->GetRulerData() != nullptr ? 1 : 0;
            values.push_back(rulers);
            values.push_back(GetSyncRandomCount());
            days.push_back(values);
        }
        State().SetInterface(nullptr);
        return days;
    }
};

TEST_F(SampleWorldSaveWithoutChangeTest, ThirtyDaysAfterASaveMatchAnUnsavedTwinInEachForm)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    const auto twin = RunAround(SAVE_NONE);
    ASSERT_EQ(twin.size(), 30u);
    ASSERT_GT(twin.front().size(), size_t(CCurrentGameState::ChecksumFirstWorld));
    for (ESaveForm form : {SAVE_TEXT, SAVE_BINARY, SAVE_ZIPPED}) {
        const auto saved = RunAround(form);
        ASSERT_EQ(saved.size(), twin.size());
        for (size_t day = 0; day < twin.size(); ++day)
            ASSERT_EQ(saved[day], twin[day]) << "form " << form << ", day " << day + 1 << " after the save";
    }
}

}  // namespace
