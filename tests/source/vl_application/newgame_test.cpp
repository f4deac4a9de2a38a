// Tests of the new-game rebuild and of the per-frame game update: players kept or dropped, a rebuild
// that fails, the loading pool released once the checksum is done, and commands that draw from the
// synchronised generator whoever holds its lock.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "qvn_core/exception.h"
#include "source/character/character.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "tests/korvathlib/order/ordertestcommand.h"
#include "tests/source/vl_application/applicationfixture.h"

namespace {
class NewGameTest : public CApplicationTest
{
protected:
    void SetUp() override
    {
        CApplicationTest::SetUp();
        m_Content.WriteFile("localisation/texts.csv", "K;text;\n");
        m_Content.WriteFile("history/characters/lords.txt", "1 = { name = Aldric }\n");
        MountContent(false);
        InitIdSystem(0, 1);
        CCurrentGameState::Create().Init();
    }
    void TearDown() override
    {
        ClearCommandPrototypes();
        SetSyncRandomDisabled(0);
        CApplicationTest::TearDown();
    }
};

// A character of the old world that the new one's history brings back under the same identity: the
// characters of a campaign are found by their identities, not owned by the world state.
std::unique_ptr<CCharacter> MakeCharacter(uint32_t id)
{
    auto character = std::make_unique<CCharacter>(false, true);
    character->AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, id));
    return character;
}

TEST_F(NewGameTest, KeptPlayersStayOnTheCharactersOfTheirIdentities)
{
    CGameApplication& application = MakeApplication(1);
    const std::unique_ptr<CCharacter> first = MakeCharacter(11);
    const std::unique_ptr<CCharacter> second = MakeCharacter(12);
    CCurrentGameState& old = *CCurrentGameState::AccessInstance();
    for (const auto& [name, machine, character] :
         {std::tuple{"Anna", 0, first.get()}, std::tuple{"Bertil", 1, second.get()}}) {
        CHumanPlayer player(name, machine);
        player.SetCharacter(character->GetPersistentId());
        old.AddHumanPlayer(player);
    }
    ASSERT_TRUE(application.StartNewGame(false));

    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    ASSERT_EQ(state.GetHumanPlayers().size(), 2u);
    const CHumanPlayer& anna = **state.GetHumanPlayers().begin();
    const CHumanPlayer& bertil = **(state.GetHumanPlayers().begin() + 1);
    EXPECT_EQ(anna.GetName(), "Anna");
    EXPECT_EQ(&CCharacter::Find(anna.GetCharacterId()), first.get());
    EXPECT_EQ(&anna.GetCharacter(), first.get());
    EXPECT_EQ(bertil.GetMachineId(), 1);
    EXPECT_EQ(&CCharacter::Find(bertil.GetCharacterId()), second.get());
    EXPECT_EQ(&bertil.GetCharacter(), second.get());
    EXPECT_TRUE(state.IsWorldSetUp());
    EXPECT_EQ(CHistory::AccessInstance().GetEntryCount(), 1) << "the history was read anew";
}

TEST_F(NewGameTest, DroppedPlayersLeaveTheNullCharacterToTheLocalPlayer)
{
    CGameApplication& application = MakeApplication(1);
    const std::unique_ptr<CCharacter> lord = MakeCharacter(21);
    CHumanPlayer player("Anna", int32_t(application.GetSession()->GetMachineId()));
    player.SetCharacter(lord->GetPersistentId());
    CCurrentGameState::AccessInstance()->AddHumanPlayer(player);
    ASSERT_TRUE(application.StartNewGame(true));
    EXPECT_TRUE(CCurrentGameState::AccessInstance()->GetHumanPlayers().empty());
    EXPECT_EQ(&CCurrentGameState::GetLocalCharacter(), &GetNullCharacter());
}

// An application whose world breaks half-way through its rebuild.
class CBreakingApplication : public CGameApplication
{
public:
    using CGameApplication::CGameApplication;

protected:
    void BuildNewWorld(COrvelIdler* view) override
    {
        CGameApplication::BuildNewWorld(view);
        THROW_FILE_EXCEPTION("the history of the new world broke");
    }
};

TEST_F(NewGameTest, AFailedRebuildLeavesNoHalfWorldAndSaysSo)
{
    ThreadCountOption = 1;
    CreateLoadingTaskPool();
    ASSERT_TRUE(LoadLocalisation(false));
    CBreakingApplication application(m_Factory, *m_Settings);
    EXPECT_FALSE(application.StartNewGame(false));
    EXPECT_EQ(CCurrentGameState::AccessInstance(), nullptr);
    EXPECT_EQ(CHistory::AccessInstance().GetEntryCount(), 0);
}

TEST_F(NewGameTest, TheLoadingPoolGoesWithTheFirstUpdateAfterTheChecksum)
{
    CGameApplication& application = MakeApplication(2);
    application.UpdateGame();
    EXPECT_NE(GetLoadingTaskPool(), nullptr) << "the checksum task has not finished";
    application.GetVersionChecksumDone().store(true);
    application.UpdateGame();
    EXPECT_EQ(GetLoadingTaskPool(), nullptr);
    application.UpdateGame();
    EXPECT_EQ(GetLoadingTaskPool(), nullptr);
}

TEST_F(NewGameTest, CommandsDrawRealNumbersUnderALockAndTheLockStays)
{
    CGameApplication& application = MakeApplication(1);
    ClearCommandPrototypes();
    RegisterCommandPrototype(std::make_unique<COrderTestCommand>());
    COrderTestCommand::Executions().clear();
    SetSyncRandomSeed(1066);
    SetSyncRandomDisabled(1);
    application.GetSession()->PostCommand(new COrderTestCommand(5));
    application.UpdateGame();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 1u);
    EXPECT_NE(COrderTestCommand::Executions()[0].draw, 0);
    EXPECT_TRUE(IsSyncRandomDisabled());
}
}  // namespace
