// Tests of the control commands: which player plays which character after set_controller and
// clear_all_controllers, and the host refusing commands that act for another machine's player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "source/controlcommands/clearallcontrollerscommand.h"
#include "source/controlcommands/setcontrollercommand.h"
#include "source/gamestatecommands/addplayer.h"
#include "source/gamestatecommands/savegamestatusupdatecommand.h"
#include "source/gamestatecommands/serverconsolecommand.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/commandworld.h"
#include "tests/support/logcapture.h"

namespace {

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}

class SetControllerTest : public testing::Test
{
protected:
    CHumanPlayer& AddPlayer(const char* name, int32_t machine, const CCharacter& character)
    {
        CHumanPlayer record(name, machine);
        record.SetCharacter(character);
        m_World.State().AddHumanPlayer(record);
        return m_World.State().FindHumanPlayer(machine);
    }

    CCommandWorld m_World;
};

TEST_F(SetControllerTest, ACharacterAnotherPlayerStillPlaysStaysHuman)
{
    CCharacter& previous = m_World.m_First;
    CCharacter& next = m_World.m_Second;
    AddPlayer("Other", 2, previous);
    CLogCapture log;
    CSetControllerCommand(next, previous, 1, false).Execute();
    EXPECT_EQ(&m_World.m_World.Player().GetCharacter(), &next);
    EXPECT_EQ(&m_World.State().FindHumanPlayer(2).GetCharacter(), &previous);
    EXPECT_EQ(m_World.State().GetControlState(next), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(m_World.State().GetControlState(previous), CONTROL_LOCAL_HUMAN);
    EXPECT_TRUE(m_World.IsHuman(previous));
    EXPECT_TRUE(m_World.IsHuman(next));
    EXPECT_FALSE(HasLineStarting(log.Texts(LOG_AI), "AI will control"));
    EXPECT_TRUE(HasLineStarting(log.Texts(LOG_AI), "Local player will control " + std::to_string(next.GetId())));
    EXPECT_TRUE(m_World.m_World.Player().IsPrimaryLocal());
    EXPECT_TRUE(m_World.m_World.Player().IsChanged());
    EXPECT_EQ(m_World.View().GetRefreshes(), (std::vector<int32_t>{3, 17, COrvelIdler::MapModeRefreshBase + 2, 9}));

    // Without the other player the character it leaves goes to the AI, and says so.
    CLogCapture again;
    CSetControllerCommand(previous, next, 1, false).Execute();
    EXPECT_EQ(m_World.State().GetControlState(next), CONTROL_AI);
    EXPECT_FALSE(m_World.IsHuman(next));
    EXPECT_TRUE(HasLineStarting(again.Texts(LOG_AI), "AI will control " + std::to_string(next.GetId())));
}

TEST_F(SetControllerTest, ADeadCharacterLeavesHumanControlWithoutTheAI)
{
    CCharacter& previous = m_World.m_First;
    previous.SetBirthDate(Date_769_1_1);
    previous.SetDeathDate(Date_867_1_1);
    m_World.State().SetDate(CDate::FromHours(Date_867_1_1.GetHours() + 24 * 40));
    ASSERT_FALSE(previous.IsAliveNow());
    CLogCapture log;
    CSetControllerCommand(m_World.m_Second, previous, 1, false).Execute();
    EXPECT_FALSE(m_World.IsHuman(previous));
    EXPECT_EQ(m_World.State().GetControlState(previous), CONTROL_AI);
    EXPECT_EQ(m_World.State().FindAI(previous), nullptr);
    EXPECT_FALSE(HasLineStarting(log.Texts(LOG_AI), "AI will control"));
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_Second), CONTROL_LOCAL_HUMAN);
}

TEST_F(SetControllerTest, AJoiningPeerOnlyMovesThePrimaryLocalMark)
{
    m_World.State().SetGameRunning(false);
    CHumanPlayer& local = m_World.m_World.Player();
    local.SetDownloadStatus(CFixedPoint::FromRaw(500));
    const std::string before = m_World.Snapshot();
    ASSERT_FALSE(local.IsPrimaryLocal());
    CSetControllerCommand(m_World.m_Second, m_World.m_First, 1, false).Execute();
    EXPECT_TRUE(local.IsPrimaryLocal());
    EXPECT_EQ(&local.GetCharacter(), &m_World.m_First);
    EXPECT_FALSE(local.IsChanged());
    local.SetPrimaryLocal(false);
    EXPECT_EQ(m_World.Snapshot(), before);

    // With the whole save received the same command binds.
    local.SetDownloadStatus(CFixedPoint::FromRaw(1000));
    CSetControllerCommand(m_World.m_Second, m_World.m_First, 1, false).Execute();
    EXPECT_EQ(&local.GetCharacter(), &m_World.m_Second);
}

TEST_F(SetControllerTest, AnUnknownMachineBindsNothing)
{
    const std::string before = m_World.Snapshot();
    CLogCapture log;
    CSetControllerCommand(m_World.m_Second, GetNullCharacter(), 7, false).Execute();
    const std::string line =
        "Attempted to assign " + std::to_string(m_World.m_Second.GetId()) + " to nonexistant human 7";
    EXPECT_EQ(log.Texts(LOG_ERROR), (std::vector<std::string>{line}));
    EXPECT_TRUE(HasLineStarting(log.Texts(LOG_APPLICATION_DEBUG), line));
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_Second), CONTROL_AI);
    EXPECT_FALSE(m_World.State().FindHumanPlayer(7).GetCharacter().IsValid());
    EXPECT_FALSE(m_World.State().FindHumanPlayer(7).IsPrimaryLocal());

    // An observer binding: no character, and the observer mark.
    CSetControllerCommand(GetNullCharacter(), m_World.m_First, 1, true).Execute();
    EXPECT_TRUE(m_World.m_World.Player().IsObserver());
    EXPECT_FALSE(m_World.m_World.Player().GetCharacter().IsValid());
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_First), CONTROL_AI);
}

// The character travels as its identity and is looked up when the command runs, not when it is read.
TEST_F(SetControllerTest, TheCharacterIsFoundWhenTheCommandRuns)
{
    const uint32_t id = m_World.m_Second.GetId() + 1;
    const auto read = ReadCommandText("set_controller={ machineid=0x1 character={ id=" + std::to_string(id) +
                                      " type=66 } other={ id=" + std::to_string(id + 1) + " type=66 } }");
    ASSERT_NE(read, nullptr);
    const auto& command = static_cast<const CSetControllerCommand&>(*read);
    EXPECT_EQ(command.GetMachineId(), 1);
    EXPECT_EQ(&command.GetCharacter().Get(), &GetNullCharacter());
    // A previous character that names nobody is not written.
    EXPECT_EQ(WriteCommandText(command).find("other"), std::string::npos);

    CCharacter& later = m_World.MakeRuler("Later");
    ASSERT_EQ(later.GetId(), id);
    read->Execute();
    EXPECT_EQ(&m_World.m_World.Player().GetCharacter(), &later);
    EXPECT_EQ(m_World.State().GetControlState(later), CONTROL_LOCAL_HUMAN);
    EXPECT_EQ(&command.GetCharacter().Get(), &later);
}

TEST_F(SetControllerTest, ClearAllControllersKeepsThePlayers)
{
    AddPlayer("Other", 2, m_World.m_Second);
    m_World.State().SetControlState(m_World.m_Second, CONTROL_OTHER_HUMAN);
    CClearAllControllersCommand().Execute();
    ASSERT_EQ(m_World.State().GetHumanPlayers().size(), 2u);
    for (const auto& player : m_World.State().GetHumanPlayers())
        EXPECT_FALSE(player->GetCharacter().IsValid()) << player->GetName();
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_First), CONTROL_AI);
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_Second), CONTROL_AI);
}

// Commands for a player, from a second machine, arrive on the host's receive path: only those that act
// for the sender's own player pass.
TEST_F(SetControllerTest, TheHostRefusesCommandsForAnotherMachinesPlayer)
{
    CSession host(
        CGameDescription("ForgeryHost", 0, 0, "", SESSION_MODE_HOST, SESSION_ROLE_HOST, CVersion("", 0), false));
    COrvelIdler view(&host);
    m_World.State().SetInterface(&view);
    CHumanPlayer& second = AddPlayer("Second", 2, m_World.m_Second);
    m_World.State().SetControlState(m_World.m_Second, CONTROL_OTHER_HUMAN);
    QvnNetConnection connection;
    connection.id = 2;
    const auto receive = [&](const CGameCommand& command) {
        CByteBuffer bytes;
        CServer::WriteCommand(command, bytes);
        host.GetServer().OnReceive(bytes.GetData(), bytes.GetLength(), &connection, 0);
    };

    CHumanPlayer& local = m_World.m_World.Player();
    CLogCapture log;
    CSetControllerCommand takeOver(m_World.m_First, m_World.m_Second, 1, false);
    takeOver.SetSenderMachineId(1);
    receive(takeOver);
    receive(CAddPlayer("Player", 1, false));
    receive(CServerConsoleCommand(local, m_World.m_First, {"lines"}));
    receive(CSavegameStatusUpdateCommand(1, CFixedPoint::FromRaw(0), true));
    host.Update();
    const auto errors = log.Texts(LOG_ERROR);
    for (const char* refused : {"Refused set_controller from machine 2 acting for machine 1",
                                "Refused addplayer from machine 2 acting for machine 1",
                                "Refused server_console_command from machine 2 acting for machine 1",
                                "Refused savegame_status_update from machine 2 acting for machine 1"})
        EXPECT_TRUE(HasLineStarting(errors, refused)) << refused;
    EXPECT_EQ(&local.GetCharacter(), &m_World.m_First);
    EXPECT_TRUE(m_World.State().HasHumanPlayer(1));
    EXPECT_TRUE(view.GetConsole().GetLines().empty());
    EXPECT_FALSE(local.IsLoading());

    // For its own player the second machine is heard.
    receive(CSetControllerCommand(GetNullCharacter(), m_World.m_Second, 2, true));
    CHumanPlayer named("Second", 2);
    named.SetCharacter(m_World.m_Second);
    receive(CServerConsoleCommand(named, m_World.m_Second, {"lines"}));
    receive(CSavegameStatusUpdateCommand(2, CFixedPoint::FromRaw(1000), true));
    host.Update();
    EXPECT_TRUE(second.IsObserver());
    EXPECT_TRUE(second.IsLoading());
    EXPECT_EQ(view.GetConsole().GetLines().front(), "Second ran command: lines");
    EXPECT_EQ(m_World.State().GetControlState(m_World.m_Second), CONTROL_AI);
    m_World.State().SetInterface(&m_World.View());
}

}  // namespace
