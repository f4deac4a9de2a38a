// Tests of the single-player session: what it executes, in which order, and the synchronised generator
// unlocked only while a command executes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "tests/korvathlib/order/ordertestfixture.h"
#include "tests/support/logcapture.h"

namespace {

class SessionTest : public COrderTestFixture
{
protected:
    void SetUp() override
    {
        COrderTestFixture::SetUp();
        COrderTestCommand::Removed().clear();
        COrderTestCommand::DuringExecute() = nullptr;
        SetSyncRandomSeed(867);
    }
    void TearDown() override
    {
        COrderTestCommand::DuringExecute() = nullptr;
        COrderTestFixture::TearDown();
    }

    CSession m_Session{"InitialSession", "localhost"};
};

TEST_F(SessionTest, PostedCommandsRunInTheNextUpdateInPostingOrderAsParsedCopies)
{
    auto* posted = new COrderTestCommand(1);
    m_Session.PostCommand(posted);
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.PostCommand(new COrderTestCommand(3));
    EXPECT_TRUE(COrderTestCommand::Executions().empty());

    EXPECT_TRUE(m_Session.Update());
    const auto& runs = COrderTestCommand::Executions();
    ASSERT_EQ(runs.size(), 3u);
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].value, int32_t(i) + 1);
        EXPECT_EQ(runs[i].identity, uint32_t(i) + 1);
        EXPECT_EQ(runs[i].sender, "InitialSession");
    }
    m_Session.Update();
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(SessionTest, SynchronisedGeneratorIsUnlockedOnlyWhileACommandExecutes)
{
    const int32_t countBefore = GetSyncRandomCount();
    EXPECT_EQ(GetSyncRandom(), 0);
    EXPECT_EQ(GetSyncRandomCount(), countBefore);

    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.Update();

    const auto& runs = COrderTestCommand::Executions();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NE(runs[0].draw, 0);
    EXPECT_NE(runs[1].draw, runs[0].draw);
    EXPECT_EQ(GetSyncRandomCount(), countBefore + 2);
    EXPECT_TRUE(IsSyncRandomDisabled());
    EXPECT_EQ(GetSyncRandom(), 0);
    EXPECT_EQ(GetSyncRandomCount(), countBefore + 2);
}

TEST_F(SessionTest, InvalidCommandsAreDroppedWhenPostedAndSkippedWhenExecuted)
{
    CLogCapture log;
    m_Session.PostCommand(new COrderTestCommand(-1));
    m_Session.Update();
    EXPECT_TRUE(COrderTestCommand::Executions().empty());
    EXPECT_TRUE(log.Lines().empty());

    // Valid when posted, but the command before it removes the record it names.
    const auto removeFive = [] {
        COrderTestCommand::DuringExecute() = [] {
            COrderTestCommand::DuringExecute() = nullptr;
            COrderTestCommand::Removed().insert(5);
        };
    };
    removeFive();
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(5));
    m_Session.PostCommand(new COrderTestCommand(6));
    m_Session.Update();
    COrderTestCommand::Removed().clear();
    const auto& runs = COrderTestCommand::Executions();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].value, 1);
    EXPECT_EQ(runs[1].value, 6);
    // Only network debugging reports a skipped command of the tick.
    EXPECT_TRUE(log.Lines().empty());

    SetRandomLogLevel(2);
    removeFive();
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(5));
    m_Session.Update();
    SetRandomLogLevel(0);
    COrderTestCommand::Removed().clear();
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |= line.text.rfind("Failed running command: pausegame=", 0) == 0 &&
                    line.text.find("value=5") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(SessionTest, TickCommandsRunInAscendingIdentityAndEqualIdentitiesInArrivalOrder)
{
    CServer::CCommandList& tick = m_Session.GetServer().GetTickCommands();
    for (const auto& [value, identity] : {std::pair{30, 3u}, {10, 1u}, {51, 5u}, {20, 2u}, {52, 5u}}) {
        auto command = std::make_unique<COrderTestCommand>(value);
        command->SetIdentity(identity);
        tick.push_back(std::move(command));
    }
    m_Session.Update();
    std::vector<int32_t> values;
    for (const auto& run : COrderTestCommand::Executions())
        values.push_back(run.value);
    EXPECT_EQ(values, (std::vector<int32_t>{10, 20, 30, 51, 52}));
    EXPECT_TRUE(tick.empty());
}

TEST_F(SessionTest, CommandsPostedDuringExecutionWaitForTheNextFrame)
{
    COrderTestCommand::DuringExecute() = [this] {
        COrderTestCommand::DuringExecute() = nullptr;
        m_Session.PostCommand(new COrderTestCommand(20));
    };
    m_Session.PostCommand(new COrderTestCommand(10));
    m_Session.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 1u);
    m_Session.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 2u);
    EXPECT_EQ(COrderTestCommand::Executions()[1].value, 20);
}

TEST_F(SessionTest, UpdateFromInsideExecutionExecutesNothing)
{
    CLogCapture log;
    COrderTestCommand::DuringExecute() = [this] {
        COrderTestCommand::DuringExecute() = nullptr;
        EXPECT_TRUE(m_Session.IsInExecution());
        m_Session.Update();
    };
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(2));
    m_Session.Update();
    EXPECT_EQ(COrderTestCommand::Executions().size(), 2u);
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text, "Update within execution. Skipping.");
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_MESSAGING_DEBUG));
    EXPECT_EQ(log.Lines()[1].channel, uint32_t(LOG_APPLICATION_DEBUG));
    EXPECT_FALSE(m_Session.IsInExecution());
}

TEST_F(SessionTest, ExceptionFromExecuteIsLoggedAndPlayGoesOn)
{
    CLogCapture log;
    COrderTestCommand::DuringExecute() = [] {
        COrderTestCommand::DuringExecute() = nullptr;
        throw std::runtime_error("broken");
    };
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.PostCommand(new COrderTestCommand(2));
    EXPECT_TRUE(m_Session.Update());
    EXPECT_TRUE(IsSyncRandomDisabled());
    EXPECT_FALSE(m_Session.IsInExecution());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Command Caused Crash!pausegame=", 0), 0u);
    EXPECT_NE(log.Lines()[0].text.find("value=1"), std::string::npos);
    // The command after it in the same tick still runs.
    ASSERT_EQ(COrderTestCommand::Executions().size(), 2u);
    EXPECT_EQ(COrderTestCommand::Executions().back().value, 2);
}

// An asynchronous command as a server delivers it.
std::unique_ptr<CGameCommand> AsyncCommand(int32_t value, uint32_t identity)
{
    auto command = std::make_unique<COrderTestCommand>(value, true);
    command->SetIdentity(identity);
    command->SetTickstamp(7);
    return command;
}

TEST_F(SessionTest, AsynchronousCommandsRunOnceWithinTheLastHundredIdentities)
{
    CServer::CCommandList& async = m_Session.GetServer().GetAsyncCommands();
    CLogCapture log;
    async.push_back(AsyncCommand(1, 5));
    async.push_back(AsyncCommand(2, 5));
    async.push_back(AsyncCommand(3, 0));
    async.push_back(AsyncCommand(4, 0));
    m_Session.Update();
    std::vector<int32_t> values;
    for (const auto& run : COrderTestCommand::Executions())
        values.push_back(run.value);
    EXPECT_EQ(values, (std::vector<int32_t>{1, 3, 4}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Command double! Skipping.");
    EXPECT_TRUE(async.empty());

    // The two identities 0 were the first further commands after 5; 97 more make 99 and 5 is still a
    // double, the 100th pushes it out.
    for (uint32_t i = 0; i < 97; ++i)
        async.push_back(AsyncCommand(10, 1000 + i));
    async.push_back(AsyncCommand(6, 5));
    m_Session.Update();
    EXPECT_EQ(COrderTestCommand::Executions().back().value, 10);
    async.push_back(AsyncCommand(11, 1097));
    async.push_back(AsyncCommand(7, 5));
    m_Session.Update();
    EXPECT_EQ(COrderTestCommand::Executions().back().value, 7);
}

TEST_F(SessionTest, InvalidAsynchronousCommandIsReportedWithItsStamp)
{
    CLogCapture log;
    m_Session.GetServer().GetAsyncCommands().push_back(AsyncCommand(-1, 9));
    m_Session.Update();
    EXPECT_TRUE(COrderTestCommand::Executions().empty());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Attempted to execute invalid order with stamp 7");
    EXPECT_EQ(log.Lines()[1].channel, uint32_t(LOG_APPLICATION_DEBUG));
}

TEST_F(SessionTest, RegistryFindsWholeNamesOnlyAndANewGameEmptiesIt)
{
    EXPECT_EQ(FindSessionByName("InitialSession"), &m_Session);
    EXPECT_EQ(FindSessionByName("Initial"), nullptr);
    EXPECT_EQ(FindSessionByName("InitialSessions"), nullptr);
    EXPECT_EQ(FindSessionByName(CString("InitialSession\0", 15)), nullptr);
    {
        CSession second("LobbySession", "localhost");
        EXPECT_EQ(FindSessionByName("LobbySession"), &second);
        // A second session of the same name leaves the first one's entry alone when it goes.
        CSession twin("InitialSession", "localhost");
    }
    EXPECT_EQ(FindSessionByName("LobbySession"), nullptr);
    EXPECT_EQ(FindSessionByName("InitialSession"), &m_Session);
    InitIdSystem(0, 1);
    EXPECT_EQ(FindSessionByName("InitialSession"), nullptr);
}

class CSessionEventRecorder : public CSessionListener
{
public:
    void OnSessionEvent(int32_t code) override { m_Events.push_back(code); }
    void OnApplicationMessage() override { m_Events.push_back(-1); }
    std::vector<int32_t> m_Events;
};

TEST_F(SessionTest, StateChangesTellTheListeners)
{
    CSessionEventRecorder listener;
    m_Session.AddListener(&listener);
    struct SCase
    {
        int32_t state;
        std::vector<int32_t> events;
    };
    const SCase cases[] = {
        {4, {}}, {6, {8}}, {6, {}}, {8, {9}}, {8, {9}}, {9, {9}}, {11, {12}}, {11, {12}}, {5, {}}, {4, {0}}, {0, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.state);
        listener.m_Events.clear();
        m_Session.SetState(c.state);
        EXPECT_EQ(m_Session.GetState(), c.state);
        EXPECT_EQ(listener.m_Events, c.events);
    }

    m_Session.SetState(4);
    listener.m_Events.clear();
    m_Session.SetServerLost();
    EXPECT_TRUE(m_Session.Update());
    EXPECT_EQ(listener.m_Events, (std::vector<int32_t>{3, 11}));
    EXPECT_EQ(m_Session.GetState(), 4);

    listener.m_Events.clear();
    m_Session.SetState(7);
    m_Session.PostCommand(new COrderTestCommand(1));
    EXPECT_FALSE(m_Session.Update());
    EXPECT_EQ(listener.m_Events, (std::vector<int32_t>{2}));
    EXPECT_TRUE(COrderTestCommand::Executions().empty());

    m_Session.AddApplicationMessage(std::make_unique<CByteBuffer>());
    EXPECT_EQ(listener.m_Events.back(), -1);
    EXPECT_EQ(m_Session.GetApplicationMessages().size(), 1u);
    m_Session.RemoveListener(&listener);
}

TEST_F(SessionTest, OnlyTheAsynchronousCommandsRunWhileReceivingTheGameState)
{
    m_Session.SetState(6);
    m_Session.PostCommand(new COrderTestCommand(1));
    m_Session.GetServer().GetAsyncCommands().push_back(AsyncCommand(2, 0));
    m_Session.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 1u);
    EXPECT_EQ(COrderTestCommand::Executions()[0].value, 2);
    m_Session.SetState(5);
    m_Session.GetServer().GetAsyncCommands().push_back(AsyncCommand(3, 0));
    m_Session.Update();
    EXPECT_EQ(COrderTestCommand::Executions().size(), 1u);
}

TEST_F(SessionTest, MachinesThatLeaveAreKeptUntilTaken)
{
    m_Session.AddMachine(2);
    m_Session.AddMachine(3);
    m_Session.AddMachine(2);
    EXPECT_EQ(m_Session.RemoveMachine(2), 3u);
    EXPECT_EQ(m_Session.GetConnectedMachines(), (std::vector<uint32_t>{3}));
    EXPECT_EQ(m_Session.RemoveMachine(3), 0u);
    EXPECT_EQ(m_Session.TakeLeftMachines(), (std::vector<uint32_t>{2, 2, 3}));
    EXPECT_TRUE(m_Session.TakeLeftMachines().empty());
    // A local server knows no machine's address, so nothing is banned.
    m_Session.BanMachine(2);
    EXPECT_TRUE(m_Session.GetBanList().empty());
}

// The synch data a host sends: the command log block of the given commands.
std::unique_ptr<CByteBuffer> SynchData(const std::vector<std::pair<int32_t, uint32_t>>& commands, bool withUnknown)
{
    auto bytes = std::make_unique<CByteBuffer>();
    CMemoryFile file(bytes.get(), true, FILE_MODE_BINARY, false);
    CScriptWriter writer(&file, false);
    writer.WriteKey(200);
    writer.BeginBlock(true);
    for (const auto& [value, identity] : commands) {
        if (withUnknown && identity == commands.back().second) {
            writer.WriteKey(10441);  // a keyword that names no command
            writer.BeginBlock(true);
            writer.WriteInt(COrderTestCommand::KEYWORD_VALUE, 1);
            writer.EndBlock(true);
        }
        COrderTestCommand command(value);
        command.SetIdentity(identity);
        writer.WriteKey(command.GetType());
        command.Write(writer);
    }
    writer.EndBlock(true);
    return bytes;
}

TEST_F(SessionTest, SynchWithoutDataRunsAtOnce)
{
    CSessionEventRecorder listener;
    m_Session.AddListener(&listener);
    m_Session.SetState(6);
    listener.m_Events.clear();
    m_Session.ProcessSynchRequest();
    EXPECT_EQ(m_Session.GetState(), 4);
    EXPECT_EQ(listener.m_Events, (std::vector<int32_t>{0}));
    m_Session.RemoveListener(&listener);
}

TEST_F(SessionTest, SynchReplaysTheCommandLogThenTheCommandsThatCameBefore)
{
    CLogCapture log;
    m_Session.SetState(6);
    m_Session.SetSynchData(SynchData({{1, 1}, {2, 2}, {-3, 4}}, true));
    CServer::CCommandList& early = m_Session.GetServer().GetBeforeSyncCommands();
    for (const auto& [value, identity] : {std::pair{20, 2u}, {30, 3u}}) {
        auto command = std::make_unique<COrderTestCommand>(value);
        command->SetIdentity(identity);
        early.push_back(std::move(command));
    }
    m_Session.ProcessSynchRequest();

    std::vector<int32_t> values;
    for (const auto& run : COrderTestCommand::Executions())
        values.push_back(run.value);
    // The log replays without validity tests; 2 is covered by the log, 3 comes late but runs.
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2, -3, 30}));
    EXPECT_EQ(m_Session.GetState(), 4);
    EXPECT_EQ(m_Session.GetCommandLog().size(), 5u);
    EXPECT_TRUE(early.empty());
    bool outOfOrder = false;
    for (const auto& line : log.Lines())
        outOfOrder |= line.text == "COMMANDS BEFORE SYNC OUT OF ORDER! LastIdentity: 4, CommandIdentity: 3";
    EXPECT_TRUE(outOfOrder);

    // A second synch finds every identity covered by the first.
    COrderTestCommand::Executions().clear();
    CLogCapture again;
    m_Session.SetState(6);
    m_Session.SetSynchData(SynchData({{1, 1}, {2, 2}}, false));
    m_Session.ProcessSynchRequest();
    EXPECT_TRUE(COrderTestCommand::Executions().empty());
    int32_t skipped = 0;
    for (const auto& line : again.Lines())
        skipped += line.text.rfind("SKIPPING COMMANDLOG COMMAND: pausegame, ID: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(skipped, 7);
}

TEST_F(SessionTest, TakenOverCommandLogMovesWithoutCopies)
{
    CSession lobby("LobbySession", "localhost");
    lobby.SetState(6);
    lobby.SetSynchData(SynchData({{1, 11}, {2, 12}}, false));
    lobby.ProcessSynchRequest();
    const CGameCommand* first = lobby.GetCommandLog().front().get();
    m_Session.TakeOverCommandLog(lobby);
    EXPECT_TRUE(lobby.GetCommandLog().empty());
    ASSERT_EQ(m_Session.GetCommandLog().size(), 2u);
    EXPECT_EQ(m_Session.GetCommandLog().front().get(), first);
}

}  // namespace

namespace {

CGameDescription DescribedGame(int32_t basicType, uint16_t port)
{
    return CGameDescription("DescribedSession", 0x0100007Fu, port, "", SESSION_MODE_NO_CHECKSUMS, basicType,
                            CVersion("described", 5), true);
}

TEST(SessionDescriptionTest, ALocalGameRunsAtOnceWithTheDescribedPortAndVersion)
{
    CSession session(DescribedGame(SESSION_ROLE_LOCAL, 4321));
    EXPECT_TRUE(session.IsHost());
    EXPECT_EQ(session.GetState(), SESSION_STATE_RUNNING);
    EXPECT_EQ(session.GetPort(), 4321);
    EXPECT_EQ(session.GetName(), "DescribedSession");
    EXPECT_EQ(session.GetLocalVersion().GetName(), "described");
    EXPECT_TRUE(session.GetGameDescription().GetFlag());
    EXPECT_TRUE(session.GetHostName().empty());
}

TEST(SessionDescriptionTest, ABasicTypeWithoutAServerIsRefusedWithALogLine)
{
    for (const int32_t basicType : {-1, 3, 7}) {
        CLogCapture log;
        EXPECT_THROW(CSession session(DescribedGame(basicType, 4321)), std::invalid_argument) << basicType;
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_KORVATH_ERROR));
        EXPECT_EQ(FindSessionByName("DescribedSession"), nullptr) << "a refused session is never registered";
    }
}

}  // namespace
