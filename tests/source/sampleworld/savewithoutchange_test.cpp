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
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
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

    // Reads the save's bytes into the world as the game reads a save file.
    static bool Load(const std::string& bytes)
    {
        CByteBuffer buffer;
        buffer.Append(bytes.data(), int32_t(bytes.size()));
        CMemoryFile file(&buffer, false, FILE_MODE_BINARY, false);
        file.SetName("save games/twin.vlm");
        return State().LoadGame(file);
    }

    // Five days of the world, the save of the form (none for the twin), then the world checksums and the
    // count of characters with ruler data on each of 30 more days. With load, the campaign is first set up
    // as the in-game view sets one up, and the save is read back and entered as the view enters a loaded
    // one.
    std::vector<std::vector<int32_t>> RunAround(ESaveForm form, bool load = false)
    {
        CSession session("InitialSession", "localhost");
        CRecordingView view(&session);
        PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        if (load) {
            SetSyncRandomSeed(7);
            SetSyncRandomDisabled(1);
            view.BeginCampaign();
        }
        StartWorld();
        for (int32_t day = 0; day < 5; ++day)
            RunDay(session);
        if (form != SAVE_NONE) {
            const std::string first = Save(form);
            EXPECT_FALSE(first.empty());
            EXPECT_TRUE(Save(form) == first) << "a second save of the same day differs";
            if (load) {
                EXPECT_TRUE(Load(first));
                view.BeginCampaign();
            }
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

// A save read back plays on as the campaign that was saved would have: the same checksums, day by day.
TEST_F(SampleWorldSaveWithoutChangeTest, ThirtyDaysAfterALoadMatchAnUnsavedTwinInEachForm)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    const auto twin = RunAround(SAVE_NONE, true);
    ASSERT_EQ(twin.size(), 30u);
    for (ESaveForm form : {SAVE_TEXT, SAVE_BINARY, SAVE_ZIPPED}) {
        const auto loaded = RunAround(form, true);
        ASSERT_EQ(loaded.size(), twin.size());
        for (size_t day = 0; day < twin.size(); ++day)
            ASSERT_EQ(loaded[day], twin[day]) << "form " << form << ", day " << day + 1 << " after the load";
    }
}

// What a character is and what follows from it once play begins: attributes with their modifiers and
// bonuses, family, court and guardian, liege, death and the marks of holding titles.
std::string DescribeCharacter(const CCharacter& character)
{
    std::string text = std::to_string(character.GetId());
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
        text += " " + std::to_string(character.GetNaturalAttribute(attribute)) + "/" +
                std::to_string(character.GetAttribute(attribute));
    text += " flags " + std::to_string(character.GetFlags()) + " death " + std::to_string(character.GetDeathCause());
    text += " employer " + std::to_string(character.GetEmployer().GetId()) + " host " +
            std::to_string(character.GetHost().GetId()) + " liege " + std::to_string(character.GetLiege().GetId());
    text += " holds " + std::to_string(character.HoldsTitles());
    if (const CCharRulerData* ruler = character.GetRulerData())
        text += " guardian " + std::to_string(ruler->m_Guardian->GetId()) + " marks " +
                std::to_string(ruler->m_Flags1) + "," + std::to_string(ruler->m_Flags4);
    text += " spouses";
    for (const CCharacter* spouse : character.GetSpouses())
        text += " " + std::to_string(spouse->GetId());
    text += " children";
    for (const CCharacter* child : character.GetChildren())
        text += " " + std::to_string(child->GetId());
    return text;
}

std::vector<std::string> DescribeCharacters(const CCurrentGameState& state)
{
    std::vector<std::string> described;
    for (const CCharacter* character : const_cast<CCurrentGameState&>(state).GetCharacterManager().GetCharacters())
        described.push_back(DescribeCharacter(*character));
    return described;
}

// A campaign set up as a new game, saved a few days in and read back, enters play as the campaign that was
// saved: children listed, wards with their guardians, lieges, the marks of the dead, modifiers and bonuses.
TEST_F(SampleWorldSaveWithoutChangeTest, ALoadedCampaignEntersPlayAsTheSavedOne)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    for (ESaveForm form : {SAVE_TEXT, SAVE_BINARY, SAVE_ZIPPED}) {
        SCOPED_TRACE(form);
        CSession session("InitialSession", "localhost");
        CRecordingView view(&session);
        PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        SetSyncRandomSeed(7);
        SetSyncRandomDisabled(1);
        view.BeginCampaign();
        StartWorld();
        for (int32_t day = 0; day < 5; ++day)
            RunDay(session);
        const std::vector<std::string> before = DescribeCharacters(State());
        const int32_t count = GetSyncRandomCount();
        const std::string saved = Save(form);

        ASSERT_TRUE(Load(saved));
        view.BeginCampaign();
        EXPECT_EQ(GetSyncRandomCount(), count);
        const std::vector<std::string> after = DescribeCharacters(State());
        ASSERT_EQ(after.size(), before.size());
        size_t withChildren = 0;
        size_t wards = 0;
        for (size_t index = 0; index < before.size(); ++index) {
            EXPECT_EQ(after[index], before[index]);
            withChildren += before[index].find("children ") != std::string::npos ? 1 : 0;
            wards += before[index].find("guardian 0") == std::string::npos &&
                             before[index].find("guardian") != std::string::npos
                         ? 1
                         : 0;
        }
        EXPECT_GT(withChildren, 0u);
        EXPECT_GT(wards, 0u);
        State().SetInterface(nullptr);
    }
}

}  // namespace
