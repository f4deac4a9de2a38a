// Tests of the human player record: its keys as text and binary, the character it names, and the hand-over
// of the player's data when it moves to another character.
#include <gtest/gtest.h>

#include <string>

#include "source/character_player_data/charplayerdata.h"
#include "source/chronicle/chroniclecollection.h"
#include "source/dynasty/dynasty.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"

namespace {

// The record's keys as written inside a block of the file.
std::string MembersText(const CPersistent& record)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    record.WriteMembers(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

class HumanPlayerTest : public testing::Test
{
protected:
    // Before the characters, which leave their dynasties when they end.
    CDynasty m_Dynasty{"Varrow"};
    CDynasty m_OtherDynasty{"Esmer"};
    CTestWorldCharacters m_Characters;
};

TEST_F(HumanPlayerTest, TheRecordWritesItsKeysAndReadsThemBack)
{
    CCharacter& ruler = m_Characters.MakeCharacter("Ruler");
    CHumanPlayer player("Aldwin \"the Tall\"", 3);
    player.SetCharacter(ruler);
    player.SetDownloadStatus(CFixedPoint::FromRaw(1500));
    player.SetLoading(true);
    EXPECT_EQ(MembersText(player),
              "name=\"Aldwin \\\"the Tall\\\"\"\ncharacter=\n{\n\tid=" + std::to_string(ruler.GetId()) +
                  "\n\ttype=66\n}\nmachine=3\ndownload_status=1.500\nloading_status=yes\nobserver=no\n");
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        CHumanPlayer read;
        ReadRecord(WriteRecord(player, binary), read, binary);
        EXPECT_EQ(read.GetName(), player.GetName());
        EXPECT_EQ(&read.GetCharacter(), &ruler);
        EXPECT_EQ(read.GetMachineId(), 3);
        EXPECT_EQ(read.GetDownloadStatus(), CFixedPoint::FromRaw(1500));
        EXPECT_TRUE(read.IsLoading());
        EXPECT_FALSE(read.IsObserver());
        EXPECT_EQ(WriteRecord(read, binary), WriteRecord(player, binary));
    }
}

TEST_F(HumanPlayerTest, ARecordWithoutAFullCharacterWritesNoCharacter)
{
    CHumanPlayer fresh;
    EXPECT_EQ(fresh.GetMachineId(), -1);
    EXPECT_EQ(&fresh.GetCharacter(), &GetNullCharacter());
    EXPECT_EQ(WriteRecord(fresh, false).find("character"), std::string::npos);

    // The character is gone: nothing is written, and reading gives the null character.
    CCharacter* ruler = new CCharacter(false, true);
    ruler->AssignNewIdentity();
    CHumanPlayer player("Aldwin", 2);
    player.SetCharacter(*ruler);
    delete ruler;
    const std::string text = WriteRecord(player, false);
    EXPECT_EQ(text.find("character"), std::string::npos) << text;
    CHumanPlayer read("Other", 9);
    read.SetCharacter(m_Characters.MakeCharacter("Kept"));
    ReadRecord(text, read, false);
    EXPECT_EQ(read.GetMachineId(), 2);
    EXPECT_TRUE(read.GetCharacter().IsValid());
    ReadRecord("character = { id = 4711 type = 66 }", read, false);
    EXPECT_EQ(&read.GetCharacter(), &GetNullCharacter());
}

TEST_F(HumanPlayerTest, BadValuesAreReportedAndLeaveTheMember)
{
    CLogCapture log;
    CHumanPlayer read("Aldwin", 2);
    ReadRecord("machine = many observer = perhaps loading_status = yes name = \"\" colour = red", read, false);
    EXPECT_EQ(read.GetMachineId(), 2);
    EXPECT_FALSE(read.IsObserver());
    EXPECT_TRUE(read.IsLoading());
    EXPECT_EQ(read.GetName(), "");
    EXPECT_GE(log.Lines().size(), 3u);
}

TEST_F(HumanPlayerTest, AnIdentityThatNamesNoCharacterKeepsTheOldOne)
{
    CCharacter& ruler = m_Characters.MakeCharacter("Ruler");
    CHumanPlayer player("Aldwin", 2);
    player.SetCharacter(ruler);
    player.SetCharacter(CPersistentId(CHARACTER_ID_TYPE, 987654));
    EXPECT_EQ(&player.GetCharacter(), &ruler);
    player.SetCharacter(GetNullCharacter());
    EXPECT_EQ(&player.GetCharacter(), &GetNullCharacter());
}

TEST_F(HumanPlayerTest, BeforeTheGameRunsNoPlayerDataMoves)
{
    CCharacter& old = m_Characters.MakeCharacter("Old");
    CCharacter& next = m_Characters.MakeCharacter("Next");
    old.EnsurePlayerData().AddSpecialInterest(next.GetPersistentId());
    m_Characters.m_World.State().SetGameRunning(false);
    CHumanPlayer player("Aldwin", 2);
    player.SetCharacter(old);
    player.SetCharacter(next);
    EXPECT_EQ(&player.GetCharacter(), &next);
    EXPECT_NE(old.GetPlayerData(), nullptr);
    EXPECT_EQ(next.GetPlayerData(), nullptr);
}

TEST_F(HumanPlayerTest, WhileTheGameRunsThePlayersDataMovesToTheNextCharacter)
{
    CCharacter& father = m_Characters.MakeCharacter("Father");
    CCharacter& son = m_Characters.MakeCharacter("Son");
    CCharacter& stranger = m_Characters.MakeCharacter("Stranger");
    father.SetDynasty(m_Dynasty);
    son.SetDynasty(m_Dynasty);
    stranger.SetDynasty(m_OtherDynasty);
    CCharPlayerData& data = father.EnsurePlayerData();
    data.StartChronicles();
    data.m_AutoAssignCommanders = true;
    data.m_ArmyRallyPoints = {12, 40};
    data.AddSpecialInterest(stranger.GetPersistentId());
    CChronicleCollection* chronicles = data.GetChronicles();

    CHumanPlayer player("Aldwin", 2);
    player.SetCharacter(father);
    player.SetCharacter(son);
    EXPECT_EQ(father.GetPlayerData(), nullptr);
    ASSERT_NE(son.GetPlayerData(), nullptr);
    EXPECT_TRUE(son.GetPlayerData()->m_AutoAssignCommanders);
    EXPECT_EQ(son.GetPlayerData()->m_ArmyRallyPoints, (std::vector<uint16_t>{12, 40}));
    EXPECT_EQ(son.GetPlayerData()->GetSpecialInterests(), std::vector<CPersistentId>{stranger.GetPersistentId()});
    // The son of the dynasty takes the book over and begins his own chronicle in it.
    ASSERT_EQ(son.GetPlayerData()->GetChronicles(), chronicles);
    ASSERT_EQ(chronicles->GetChronicles().size(), 2u);
    EXPECT_EQ(chronicles->GetChronicles()[1]->GetOwnerId(), son.GetPersistentId());

    // A character of another dynasty begins a book of its own.
    player.SetCharacter(stranger);
    ASSERT_NE(stranger.GetPlayerData(), nullptr);
    ASSERT_NE(stranger.GetPlayerData()->GetChronicles(), nullptr);
    EXPECT_NE(stranger.GetPlayerData()->GetChronicles(), chronicles);
    EXPECT_EQ(stranger.GetPlayerData()->GetChronicles()->GetChronicles().size(), 1u);
    EXPECT_EQ(son.GetPlayerData(), nullptr);

    // Binding the same character again moves nothing.
    CCharPlayerData* kept = stranger.GetPlayerData();
    player.SetCharacter(stranger);
    EXPECT_EQ(stranger.GetPlayerData(), kept);
}

}  // namespace
