// Tests of the council job actions: the database read from common/job_actions, the character_action
// command that sets a councillor on one: its form, what it does and who may send it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/session/sessiontypes.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/gamestate/characteractioncommand.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifiertypes.h"
#include "tests/support/commandworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"
#include "tests/support/titlefiles.h"

namespace {

class CharacterActionDatabaseTest : public CTitleFilesTest
{
protected:
    void TearDown() override
    {
        CharacterActionDatabase::AccessInstance().Clear();
        CTitleFilesTest::TearDown();
    }
};

TEST_F(CharacterActionDatabaseTest, ActionsAreReadAcrossFilesAfterTheNullAction)
{
    m_Content.WriteFile("common/job_actions/a.txt",
                        "action_statecraft = { attribute = diplomacy attribute_cap = 12 local_revolt_risk = 0.5 "
                        "trigger = { always = yes } potential = { } events = { a b } events = { c } }\n"
                        "action_spy = { attribute = intrigue offmap = yes display_on_map = { color = { 1 0 0 } } }\n");
    m_Content.WriteFile("common/job_actions/b.txt",
                        "action_build = { attribute_cap = many }\naction_spy = { attribute = learning }\n");
    Mount();
    CLogCapture log;
    CharacterActionDatabase& actions = CharacterActionDatabase::AccessInstance();
    actions.LoadActions();

    ASSERT_EQ(actions.GetActions().size(), 5u);
    EXPECT_EQ(actions.GetActions()[0]->GetKey(), "NO_TITLE");
    EXPECT_FALSE(actions.GetActions()[0]->IsValid());
    const CCharacterAction& statecraft = actions.Find("action_statecraft");
    EXPECT_EQ(statecraft.GetIndex(), 1);
    EXPECT_EQ(statecraft.GetAttribute(), ATTRIBUTE_DIPLOMACY);
    EXPECT_EQ(statecraft.GetAttributeCap(), 12);
    EXPECT_FALSE(statecraft.IsOffmap());
    EXPECT_EQ(statecraft.GetModifier().GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK).GetRaw(), 500);
    EXPECT_EQ(statecraft.GetEventNames(), (std::vector<CString>{"a", "b", "c"})) << "a second list adds to the first";
    EXPECT_TRUE(actions.GetActions()[2]->IsOffmap());
    EXPECT_EQ(actions.GetActions()[2]->GetAttribute(), ATTRIBUTE_INTRIGUE);
    EXPECT_TRUE(actions.GetActions()[2]->GetModifier().IsEmpty()) << "conditions and map rules are no values";
    const CCharacterAction& build = actions.Find("action_build");
    EXPECT_EQ(build.GetAttribute(), ATTRIBUTE_STEWARDSHIP) << "the default attribute";
    EXPECT_EQ(build.GetAttributeCap(), 0) << "a cap that is no number";
    EXPECT_EQ(actions.Find("action_spy").GetIndex(), 4) << "a key read again is found as its later definition";
    EXPECT_EQ(actions.Find("action_spy").GetAttribute(), ATTRIBUTE_LEARNING);
    EXPECT_FALSE(actions.Find("action_unknown").IsValid());
    EXPECT_FALSE(actions.Find("").IsValid());
    EXPECT_FALSE(actions.GetByIndex(99).IsValid());
    EXPECT_EQ(log.Texts(LOG_SETUP).size(), 5u) << "a line per action";

    actions.LoadActions();
    EXPECT_EQ(actions.GetActions().size(), 5u) << "loading again starts afresh";
}

// The rulers of the command world with job actions to set: the second serves the first.
class CharacterActionCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CharacterActionDatabase& actions = CharacterActionDatabase::AccessInstance();
        actions.Clear();
        actions.ReadActions(*TextParser("action_statecraft = { local_revolt_risk = 0.1 }\n"
                                        "action_watch = { offmap = yes }\n"));
        m_World.m_Second.SetLiege(m_World.m_First);
    }
    void TearDown() override { CharacterActionDatabase::AccessInstance().Clear(); }

    CCharacter& Councillor() { return m_World.m_Second; }
    CCommandWorld m_World;
};

TEST_F(CharacterActionCommandTest, TheCommandSetsAndClearsAnAction)
{
    CDate today;
    today.Parse("1010.3.1");
    m_World.State().SetDate(today);
    CCharacterActionCommand(m_World.m_First, Councillor(), "action_watch", 0, true).Execute();
    EXPECT_EQ(Councillor().GetJobAction().GetKey(), "action_watch");
    EXPECT_EQ(Councillor().GetRulerData()->m_ActionDate, today);
    EXPECT_FALSE(Councillor().CanBeAssignedJob(nullptr)) << "an ordered action starts the waiting time";

    CCharacterActionCommand(m_World.m_First, Councillor(), "action_unknown", 0, true).Execute();
    EXPECT_FALSE(Councillor().GetJobAction().IsValid()) << "a key of no action takes the councillor off";
    EXPECT_EQ(Councillor().GetRulerData()->m_ActionDate, Date_1_1_1);
    EXPECT_TRUE(Councillor().CanBeAssignedJob(nullptr));
}

TEST_F(CharacterActionCommandTest, TheCooldownIsWrittenOnlyWhenItIsOffAndLongKeysAreCut)
{
    const std::string on =
        WriteCommandText(CCharacterActionCommand(m_World.m_First, Councillor(), "x", 3, true)).c_str();
    EXPECT_EQ(on.find("cooldown"), std::string::npos) << on;
    EXPECT_NE(on.find("tag=\"x\""), std::string::npos) << on;
    const std::string off =
        WriteCommandText(CCharacterActionCommand(m_World.m_First, Councillor(), "", 0, false)).c_str();
    EXPECT_NE(off.find("cooldown=no"), std::string::npos) << off;
    const std::unique_ptr<CGameCommand> read = ReadCommandText(off);
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(static_cast<const CCharacterActionCommand&>(*read).HasCooldown());

    const std::unique_ptr<CGameCommand> cut =
        ReadCommandText("character_action = { tag = \"" + std::string(600, 'k') + "\" province = 2 }");
    ASSERT_NE(cut, nullptr);
    const auto& command = static_cast<const CCharacterActionCommand&>(*cut);
    EXPECT_EQ(command.GetTag().size(), 511u);
    EXPECT_EQ(command.GetProvince(), 2);
    EXPECT_TRUE(command.HasCooldown());
}

TEST_F(CharacterActionCommandTest, OnlyTheMachineThatPlaysTheEmployerGivesItsCouncillorsOrders)
{
    CCharacter& player = m_World.m_First;
    const int32_t playerMachine = m_World.m_World.Player().GetMachineId();
    CLogCapture log;
    const auto valid = [](CCharacterActionCommand command, uint32_t sender) {
        command.SetSenderMachineId(sender);
        return command.IsValid();
    };
    const CCharacterActionCommand order(player, Councillor(), "action_statecraft", 0, true);
    EXPECT_TRUE(valid(order, uint32_t(playerMachine)));
    EXPECT_FALSE(valid(order, uint32_t(playerMachine) + 7)) << "another machine speaks for the player";
    EXPECT_FALSE(valid(order, 0)) << "a sender nobody knows";

    // A ruler nobody plays is ordered by its AI, whose commands come from the host.
    CCharacter& ai = m_World.MakeRuler("Third");
    CCharacter& aiCouncillor = m_World.MakeRuler("Fourth");
    aiCouncillor.SetLiege(ai);
    const CCharacterActionCommand aiOrder(ai, aiCouncillor, "action_statecraft", 0, true);
    EXPECT_TRUE(valid(aiOrder, HOST_MACHINE_ID));
    EXPECT_FALSE(valid(aiOrder, HOST_MACHINE_ID + 5));

    EXPECT_FALSE(
        valid(CCharacterActionCommand(player, aiCouncillor, "action_statecraft", 0, true), uint32_t(playerMachine)))
        << "the councillor of another ruler";
    EXPECT_FALSE(
        valid(CCharacterActionCommand(player, Councillor(), "action_statecraft", 9, true), uint32_t(playerMachine)))
        << "a province that is not on the map";
    EXPECT_FALSE(log.Texts(LOG_ERROR).empty()) << "refusals are logged";
}

}  // namespace
