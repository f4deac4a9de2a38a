// Tests of the day and ping commands: every registered command reads back from its text through the
// prototypes into an equal command, and commands from outside that name nothing do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "korvathlib/chat/chatbuffermessagecommand.h"
#include "korvathlib/chat/countrychat.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/server/server.h"
#include "qvn_core/bytebuffer.h"
#include "source/daycommands/clientpingcommand.h"
#include "source/daycommands/decreasegamespeedcommand.h"
#include "source/daycommands/increasegamespeedcommand.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

std::unique_ptr<CGameCommand> ReadDayCommand(const std::string& text)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "ingame_session", true);
    return ReadCommand(parser);
}

CDate DayCommandDate(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}

// One command of every registered class, its members and its envelope away from their defaults.
const std::vector<std::function<CGameCommand*()>>& EveryCommand()
{
    static const std::vector<std::function<CGameCommand*()>> makers = {
        [] {
            return new CDailyTickCommand({-5, 1066});
        },
        [] { return new CDailyTickCommand(); },
        [] { return new CClientPingCommand(DayCommandDate("1066.9.15"), 3); },
        [] { return new CClientPingCommand(CDate::FromHours(-100), -1); },
        [] { return new CIncreaseGameSpeedCommand(); },
        [] { return new CDecreaseGameSpeedCommand(); },
        [] {
            return new CChatBufferMessageCommand(
                new CCountryChat(12, "Varrow", "slow \"down\"", "Player", {"Aldwin", "Brun"}, false));
        },
    };
    return makers;
}

TEST(DayCommandsTest, EveryCommandReadsBackThroughItsPrototypeIntoAnEqualCommand)
{
    CTestGameWorld world;
    for (const auto& make : EveryCommand()) {
        std::unique_ptr<CGameCommand> command(make());
        command->SetTickstamp(12);
        command->SetIdentity(77);
        command->GetPreExecutionChecksums() = {1, 2};
        command->GetPostExecutionChecksums() = {3};
        const std::string text = WriteCommandText(*command).c_str();
        SCOPED_TRACE(text);

        CLogCapture log;
        const auto read = ReadDayCommand(text);
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(read->GetType(), command->GetType());
        EXPECT_NE(read.get(), FindCommandPrototype(command->GetType()));
        EXPECT_EQ(WriteCommandText(*read).c_str(), text);
    }
}

TEST(DayCommandsTest, DailyTickWithoutValuesWritesNoValueKey)
{
    const std::string text = WriteCommandText(CDailyTickCommand()).c_str();
    EXPECT_EQ(text.find("value"), std::string::npos);
    EXPECT_NE(WriteCommandText(CDailyTickCommand({0, 0})).find("value={0 0}"), std::string::npos);
}

TEST(DayCommandsTest, MachinePingsOnlyForItself)
{
    CTestGameWorld world;
    world.State().AddHumanPlayer(CHumanPlayer("Other", 2));
    CLogCapture log;
    // Read from bytes, a ping has no sender yet: nothing may act on it.
    auto read = ReadDayCommand("client_ping={ date=51394944 machineid=1 }");
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->IsValid());

    // Posted here, its sender is this machine: a ping for another machine is refused.
    world.m_Session.PostCommand(ReadDayCommand("client_ping={ date=51394944 machineid=2 }").release());
    world.m_Session.Update();
    EXPECT_EQ(world.State().FindHumanPlayer(2).GetLastPingDate(), Date_1_1_1);

    world.m_Session.PostCommand(read.release());
    world.m_Session.Update();
    EXPECT_EQ(world.Player().GetLastPingDate(), CDate::FromHours(51394944));

    // Executed for a machine that no player has, it changes nothing.
    CClientPingCommand(CDate::FromHours(51394944 + 24), 7).Execute();
    EXPECT_EQ(world.Player().GetLastPingDate(), CDate::FromHours(51394944));
    EXPECT_EQ(world.State().FindHumanPlayer(2).GetLastPingDate(), Date_1_1_1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DayCommandsTest, OnlyTheHostsClockMakesDays)
{
    CTestGameWorld world;
    CDailyTickCommand tick;
    EXPECT_FALSE(tick.IsValid());
    tick.SetSenderMachineId(2);
    EXPECT_FALSE(tick.IsValid());
    tick.SetSenderMachineId(1);
    EXPECT_TRUE(tick.IsValid());
    const CDate before = world.State().GetCurrentDate();
    world.RunDay();
    EXPECT_NE(world.State().GetCurrentDate(), before);
}

TEST(DayCommandsTest, GameSpeedStaysWithinItsSteps)
{
    CTestGameWorld world;
    struct SCase
    {
        int32_t speed;
        bool increase;
        int32_t result;
    };
    for (const SCase& c : {SCase{4, true, 4}, SCase{3, true, 4}, SCase{0, true, 1}, SCase{0, false, 0},
                           SCase{1, false, 0}, SCase{4, false, 3}}) {
        SCOPED_TRACE(c.speed);
        world.State().SetGameSpeed(c.speed);
        if (c.increase)
            world.m_Session.PostCommand(new CIncreaseGameSpeedCommand());
        else
            world.m_Session.PostCommand(new CDecreaseGameSpeedCommand());
        world.m_Session.Update();
        EXPECT_EQ(world.State().GetGameSpeed(), c.result);
    }
}

// The host with a second player on machine 2 whose pings lag behind.
class LagControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCharacter& ruler = m_Characters.MakeCharacter("Osric");
        m_Characters.MakeTitle("k_varrow", ruler);
        m_World.Player().SetCharacter(ruler.GetPersistentId());
        m_World.State().AddHumanPlayer(CHumanPlayer("Aldwin", 2));
        m_World.State().SetGameSpeed(3);
        // The day records start on their first use: a day of pings before the days the tests count.
        SetDay(0);
        Ping(6);
        Ping(11);
        m_World.m_Session.Update();
        m_World.m_View.SetPaused(false);
        m_World.State().SetGameSpeed(3);
    }

    void SetDay(int32_t day)
    {
        m_World.State().SetDate(CDate::FromHours(m_Start.GetHours() + day * CDate::HoursPerDay));
    }
    // A ping from machine 2, that many days behind today, executed as the host executes it, followed by
    // the frame in which the commands it posted run.
    void Ping(int32_t daysBehind)
    {
        const CDate today = m_World.State().GetCurrentDate();
        CClientPingCommand(CDate::FromHours(today.GetHours() - daysBehind * CDate::HoursPerDay), 2).Execute();
        m_World.m_Session.Update();
    }
    std::vector<std::string> TakeChat()
    {
        std::vector<std::string> chat;
        for (const auto& line : m_Log->Lines()) {
            if (line.text.rfind("Chat: ", 0) == 0)
                chat.push_back(line.text.substr(6));
        }
        m_Log.emplace();
        return chat;
    }

    CTestWorldCharacters m_Characters;
    CTestGameWorld& m_World = m_Characters.m_World;
    CInstalledTextDatabase m_Texts{"LAG_DECREASE_SPEED;$PLAYER$ is falling behind, the game slows down.;\n"
                                   "LAG_PAUSE;$PLAYER$ is too far behind, the game pauses.;\n"
                                   "k_varrow;Varrow;\n"};
    CDate m_Start = DayCommandDate("1100.3.1");
    std::optional<CLogCapture> m_Log;
};

TEST_F(LagControlTest, HostSlowsDownOncePerDayForAPlayerSixToTenDaysBehind)
{
    SetDay(1);
    m_Log.emplace();
    Ping(5);
    EXPECT_EQ(m_World.State().GetGameSpeed(), 3);
    EXPECT_TRUE(TakeChat().empty());

    Ping(6);
    EXPECT_EQ(m_World.State().GetGameSpeed(), 2);
    EXPECT_EQ(TakeChat(),
              (std::vector<std::string>{"Player (Varrow): Aldwin is falling behind, the game slows down."}));
    Ping(10);
    EXPECT_EQ(m_World.State().GetGameSpeed(), 2);
    EXPECT_TRUE(TakeChat().empty());

    SetDay(2);
    Ping(10);
    EXPECT_EQ(m_World.State().GetGameSpeed(), 1);
    EXPECT_EQ(TakeChat().size(), 1u);

    // At the slowest speed nothing is said, and nothing is recorded for the day.
    SetDay(3);
    m_World.State().SetGameSpeed(0);
    Ping(7);
    EXPECT_EQ(m_World.State().GetGameSpeed(), 0);
    EXPECT_TRUE(TakeChat().empty());
    m_World.State().SetGameSpeed(2);
    Ping(7);
    EXPECT_EQ(m_World.State().GetGameSpeed(), 1);
    EXPECT_EQ(TakeChat().size(), 1u);
    EXPECT_FALSE(m_World.m_View.IsPaused());
}

TEST_F(LagControlTest, HostPausesOncePerDayForAPlayerElevenDaysBehind)
{
    SetDay(1);
    m_Log.emplace();
    Ping(11);
    EXPECT_TRUE(m_World.m_View.IsPaused());
    EXPECT_EQ(m_World.State().GetGameSpeed(), 3);
    EXPECT_EQ(TakeChat(), (std::vector<std::string>{"Player (Varrow): Aldwin is too far behind, the game pauses."}));
    Ping(40);
    EXPECT_TRUE(TakeChat().empty());

    // Still paused the next day: the message comes again, the game stays paused.
    SetDay(2);
    Ping(12);
    EXPECT_TRUE(m_World.m_View.IsPaused());
    EXPECT_EQ(TakeChat().size(), 1u);
    EXPECT_EQ(m_World.State().FindHumanPlayer(2).GetLastPingDate().GetHours(),
              m_World.State().GetCurrentDate().GetHours() - 12 * CDate::HoursPerDay);
}

TEST_F(LagControlTest, PeersThatAreNotTheHostOnlyStoreThePingDate)
{
    CSession client(CGameDescription("ClientSession", 0, 0, "", 7, 0, CVersion("", 0), false));
    COrvelIdler clientView(&client);
    m_World.State().SetInterface(&clientView);
    SetDay(1);
    m_Log.emplace();
    for (int32_t behind : {6, 11}) {
        CClientPingCommand(CDate::FromHours(m_World.State().GetCurrentDate().GetHours() - behind * CDate::HoursPerDay),
                           2)
            .Execute();
        client.GetServer().FlushQueue();
    }
    EXPECT_EQ(m_World.State().GetGameSpeed(), 3);
    EXPECT_FALSE(clientView.IsPaused());
    EXPECT_TRUE(TakeChat().empty());
    EXPECT_EQ(m_World.State().FindHumanPlayer(2).GetLastPingDate().GetHours(),
              m_World.State().GetCurrentDate().GetHours() - 11 * CDate::HoursPerDay);
    m_World.State().SetInterface(&m_World.m_View);
}

TEST(DayCommandsTest, DaysPassOnlyWhileAGameRuns)
{
    CTestGameWorld world;
    world.State().SetDate(DayCommandDate("1066.9.15"));
    auto tick = ReadDayCommand("daily_tick={ value={ 1 2 } }");
    ASSERT_NE(tick, nullptr);
    world.State().SetGameRunning(false);
    EXPECT_FALSE(tick->IsValid());
    world.m_Session.PostCommand(tick.release());
    world.m_Session.Update();
    EXPECT_EQ(world.State().GetCurrentDate(), DayCommandDate("1066.9.15"));

    CCurrentGameState::Destroy();
    EXPECT_FALSE(CDailyTickCommand().IsValid());
    EXPECT_FALSE(CClientPingCommand(Date_1_1_1, 1).IsValid());
    CCurrentGameState::Create().Init();
}

TEST(DayCommandsTest, MalformedMembersAreReportedAndKeepTheirDefaults)
{
    CTestGameWorld world;
    CLogCapture log;
    const auto read = ReadDayCommand("client_ping={ date=tomorrow machineid={ 1 } value=3 }");
    ASSERT_NE(read, nullptr);
    const auto& ping = static_cast<const CClientPingCommand&>(*read);
    EXPECT_EQ(ping.GetDate(), Date_1_1_1);
    EXPECT_EQ(ping.GetMachineId(), -1);
    EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
