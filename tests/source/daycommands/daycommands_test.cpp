// Tests of the day and ping commands: every registered command reads back from its text through the
// prototypes into an equal command, and commands from outside that name nothing do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/daycommands/clientpingcommand.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"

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

TEST(DayCommandsTest, PingFromAMachineWithoutAPlayerIsInvalidAndChangesNothing)
{
    CTestGameWorld world;
    CLogCapture log;
    auto ping = ReadDayCommand("client_ping={ date=51394944 machineid=7 }");
    ASSERT_NE(ping, nullptr);
    EXPECT_FALSE(ping->IsValid());

    world.m_Session.PostCommand(ping.release());
    world.m_Session.Update();
    EXPECT_EQ(world.Player().GetLastPingDate(), Date_1_1_1);
    EXPECT_TRUE(log.Lines().empty());

    auto own = ReadDayCommand("client_ping={ date=51394944 machineid=1 }");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsValid());
    world.m_Session.PostCommand(own.release());
    world.m_Session.Update();
    EXPECT_EQ(world.Player().GetLastPingDate(), CDate::FromHours(51394944));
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
