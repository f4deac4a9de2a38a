// Tests of the host and client servers over ENet on the loopback: a host session and a client session of
// one process exchange commands, the client runs them in the host's order with the host's identities and
// checksums, and each side takes from the other only what belongs to it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/server/clientserver.h"
#include "korvathlib/server/controlmessage.h"
#include "korvathlib/server/hostserver.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "tests/korvathlib/order/ordertestfixture.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopback.h"

namespace {

constexpr const char* HostName = "HostSession";
constexpr const char* ClientName = "ClientSession";

CGameDescription HostDescription(uint16_t port)
{
    return CGameDescription(HostName, LoopbackAddress(), port, "", SESSION_MODE_HOST, SESSION_ROLE_HOST,
                            CVersion("", 0), false);
}

CGameDescription ClientDescription(uint16_t port)
{
    return CGameDescription(ClientName, LoopbackAddress(), port, "", SESSION_MODE_CLIENT, SESSION_ROLE_CLIENT,
                            CVersion("", 0), false);
}

// Records what a bare peer receives.
class CPeerRecorder : public IQvnNetOwner
{
public:
    void OnConnected(QvnNetConnection* connection) override { m_Connected = connection; }
    void OnDisconnected(QvnNetConnection* connection) override {}
    void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel) override
    {
        m_Messages.push_back({std::string(reinterpret_cast<const char*>(data), size_t(length)), channel});
    }

    QvnNetConnection* m_Connected = nullptr;
    std::vector<std::pair<std::string, int32_t>> m_Messages;
};

std::string CommandBytes(const CGameCommand& command)
{
    CByteBuffer bytes;
    CServer::WriteCommand(command, bytes);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength()));
}

std::unique_ptr<CGameCommand> CommandOf(const std::string& bytes)
{
    return CServer::ReadCommand(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), "Reader");
}

class HostClientTest : public COrderTestFixture
{
protected:
    void SetUp() override
    {
        COrderTestFixture::SetUp();
        m_Port = FreeUdpPort();
    }
    // A client session connected to the host session, running.
    void ConnectSessions(CSession& host, CSession& client)
    {
        ASSERT_TRUE(client.GetServer().Connect());
        ASSERT_TRUE(PumpUntil(
            [&] {
                host.GetServer().Poll();
                client.GetServer().Poll();
            },
            [&] {
                return host.GetConnectedMachines().size() == 2 &&
                       !client.GetServer().GetNet().GetConnections().empty() &&
                       client.GetServer().GetNet().GetConnections()[0]->IsUp();
            }));
        client.SetState(SESSION_STATE_RUNNING);
    }

    // A bare peer connected to the host session.
    void ConnectPeer(CSession& host, QvnNet& peer, CPeerRecorder& recorder)
    {
        ASSERT_TRUE(peer.Listen({}));
        ASSERT_NE(peer.Connect({LoopbackAddress(), m_Port, 0}), nullptr);
        ASSERT_TRUE(PumpUntil(
            [&] {
                host.GetServer().Poll();
                peer.Update();
            },
            [&] { return recorder.m_Connected != nullptr && host.GetConnectedMachines().size() == 2; }));
    }

    // A client session connected to a bare peer that stands in for its host.
    void ConnectToBarePeer(CSession& client, QvnNet& host, CPeerRecorder& recorder)
    {
        ASSERT_TRUE(host.Listen({LoopbackAddress(), m_Port, 0}));
        ASSERT_TRUE(client.GetServer().Connect());
        ASSERT_TRUE(PumpUntil(
            [&] {
                host.Update();
                client.GetServer().Poll();
            },
            [&] { return recorder.m_Connected != nullptr; }));
    }

    uint16_t m_Port = 0;
};

TEST_F(HostClientTest, ClientRunsTheCommandsInTheHostsOrderWithTheHostsIdentitiesAndChecksums)
{
    CSession host(HostDescription(m_Port));
    CSession client(ClientDescription(m_Port));
    ASSERT_TRUE(host.IsHost());
    ASSERT_FALSE(client.IsHost());
    ConnectSessions(host, client);

    int32_t hostState = 100;
    host.SetChecksumProducer([&](std::vector<uint32_t>& checksums, int32_t type, int32_t) {
        checksums = {uint32_t(++hostState), uint32_t(type)};
    });
    std::vector<std::vector<uint32_t>> carried;
    client.SetChecksumComparer([&](const std::vector<uint32_t>& command, const std::vector<uint32_t>& local) {
        carried.push_back(command);
        return false;
    });

    client.PostCommand(new COrderTestCommand(1));
    client.PostCommand(new COrderTestCommand(2));
    host.PostCommand(new COrderTestCommand(3));
    client.Update();
    host.Update();
    ASSERT_TRUE(PumpUntil(
        [&] {
            host.Update();
            client.Update();
        },
        [&] { return COrderTestCommand::RunsOf(ClientName).size() == 3; }));

    // The host runs clones without a sender name; the client runs what the host sent.
    const auto hostRuns = COrderTestCommand::RunsOf("");
    EXPECT_EQ(hostRuns.size(), 3u);
    EXPECT_EQ(COrderTestCommand::RunsOf(ClientName), hostRuns);
    for (size_t i = 1; i < hostRuns.size(); ++i)
        EXPECT_LT(hostRuns[i - 1].second, hostRuns[i].second);
    // The host's own command was stamped with its machine, the client's with the client's connection.
    for (const auto& run : COrderTestCommand::Executions())
        EXPECT_EQ(run.machine, run.value == 3 ? 1u : 2u) << run.value;
    // Both checksum lists travelled with every command: pre and post per command.
    ASSERT_EQ(carried.size(), 6u);
    EXPECT_EQ(carried[0], (std::vector<uint32_t>{101, uint32_t(COrderTestCommand::Keyword)}));
    EXPECT_EQ(carried[1], (std::vector<uint32_t>{102, uint32_t(COrderTestCommand::Keyword)}));
}

TEST_F(HostClientTest, HostLosesNoCommandPostedFromAnotherThreadWhileItUpdates)
{
    CSession host(HostDescription(m_Port));
    constexpr int32_t Posted = 2000;
    std::atomic<bool> done{false};
    std::thread poster([&] {
        for (int32_t i = 0; i < Posted; ++i)
            host.PostCommand(new COrderTestCommand(i));
        done = true;
    });
    // Frames run while the other thread posts; whatever it queued after the last of them runs in one more.
    while (!done)
        host.Update();
    poster.join();
    host.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), size_t(Posted));
    std::vector<bool> seen(Posted, false);
    for (const auto& run : COrderTestCommand::Executions()) {
        EXPECT_FALSE(seen[size_t(run.value)]) << run.value;
        seen[size_t(run.value)] = true;
    }
}

TEST_F(HostClientTest, ClientReportsDifferingChecksumsAndRunsTheCommandAllTheSame)
{
    CSession client(ClientDescription(m_Port));
    client.SetState(SESSION_STATE_RUNNING);
    client.SetChecksumProducer([](std::vector<uint32_t>& checksums, int32_t, int32_t) { checksums = {7}; });
    client.SetChecksumComparer(
        [](const std::vector<uint32_t>& command, const std::vector<uint32_t>& local) { return command != local; });
    auto differing = std::make_unique<COrderTestCommand>(1);
    differing->GetPreExecutionChecksums() = {8};
    differing->GetPostExecutionChecksums() = {7};
    differing->SetIdentity(1);
    auto bare = std::make_unique<COrderTestCommand>(2);
    bare->SetIdentity(2);
    client.GetServer().GetTickCommands().push_back(std::move(differing));
    client.GetServer().GetTickCommands().push_back(std::move(bare));

    CLogCapture log;
    client.Update();
    EXPECT_EQ(COrderTestCommand::Executions().size(), 2u);
    std::vector<std::string> reports;
    for (const auto& line : log.Lines()) {
        for (const char* report :
             {"OOS detected before command execution of: pausegame=",
              "OOS detected after command execution of: pausegame=", "NO PRE EXECUTION CHECKSUMS WITH COMMAND!\n",
              "NO POST EXECUTION CHECKSUMS WITH COMMAND!\n"}) {
            if (line.text.rfind(report, 0) == 0)
                reports.push_back(line.text.substr(0, 20) +
                                  (line.text.find("value=2") != std::string::npos ? "2" : ""));
        }
    }
    // The first command differs before and matches after; the second carries no lists and so differs
    // from the local ones both times.
    EXPECT_EQ(reports, (std::vector<std::string>{"OOS detected before ", "NO PRE EXECUTION CHE", "NO POST EXECUTION CH",
                                                 "OOS detected before 2", "OOS detected after c2"}));
}

TEST_F(HostClientTest, HostSendsItsTickOnEveryEleventhUpdate)
{
    CSession host(HostDescription(m_Port));
    CPeerRecorder recorder;
    auto peer = QvnNet::Create(&recorder);
    ConnectPeer(host, *peer, recorder);
    std::vector<uint32_t> ticks;
    const auto collect = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (std::chrono::steady_clock::now() < end) {
            peer->Update();
            host.GetServer().Poll();
            usleep(500);
        }
        ticks.clear();
        for (const auto& [bytes, channel] : recorder.m_Messages) {
            SControlHeader header;
            ASSERT_TRUE(
                ReadControlHeader(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), header));
            EXPECT_EQ(channel, 1);
            EXPECT_EQ(header.code, CONTROL_TICK);
            ticks.push_back(header.argument);
        }
    };
    for (int32_t i = 0; i < 10; ++i)
        host.Update();
    collect();
    EXPECT_TRUE(ticks.empty());
    host.Update();
    collect();
    EXPECT_EQ(ticks, (std::vector<uint32_t>{10}));
    for (int32_t i = 0; i < 10; ++i)
        host.Update();
    collect();
    EXPECT_EQ(ticks, (std::vector<uint32_t>{10}));
    host.Update();
    collect();
    EXPECT_EQ(ticks, (std::vector<uint32_t>{10, 21}));
    EXPECT_EQ(host.GetCurrentTick(), 22);
}

TEST_F(HostClientTest, ClientFollowsTheHostsTick)
{
    CSession host(HostDescription(m_Port));
    CSession client(ClientDescription(m_Port));
    ConnectSessions(host, client);
    const int32_t start = host.GetCurrentTick();
    for (int32_t i = 0; i < 11; ++i)
        host.Update();
    ASSERT_TRUE(PumpUntil(
        [&] {
            host.GetServer().Poll();
            client.GetServer().Poll();
        },
        [&] { return client.GetCurrentTick() != 0; }));
    EXPECT_EQ(client.GetCurrentTick(), start + 10);
}

TEST_F(HostClientTest, HostStampsWhatItReceivesWithTheMachineOfTheConnection)
{
    CSession host(HostDescription(m_Port));
    CPeerRecorder recorder;
    auto peer = QvnNet::Create(&recorder);
    ConnectPeer(host, *peer, recorder);
    EXPECT_EQ(host.GetConnectedMachines(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(host.GetServer().GetMachineAddress(2), LoopbackAddress());
    EXPECT_EQ(host.GetServer().GetMachineAddress(3), 0xFFFFFFFFu);

    CLogCapture log;
    COrderTestCommand forged(5);
    forged.SetSenderMachineId(1);
    forged.SetIdentity(77);
    peer->Send(recorder.m_Connected, CommandBytes(forged).data(), int32_t(CommandBytes(forged).size()), 0);
    peer->Send(recorder.m_Connected, CommandBytes(COrderTestCommand(-1)).data(),
               int32_t(CommandBytes(COrderTestCommand(-1)).size()), 0);
    const char garbage[] = "\x01\x02\x03 not a command";
    peer->Send(recorder.m_Connected, garbage, int32_t(sizeof garbage), 0);
    ASSERT_TRUE(PumpUntil(
        [&] {
            peer->Update();
            host.Update();
        },
        [&] { return !COrderTestCommand::Executions().empty(); }));
    const auto& run = COrderTestCommand::Executions()[0];
    EXPECT_EQ(run.value, 5);
    EXPECT_EQ(run.machine, 2u);
    EXPECT_NE(run.identity, 77u);
    EXPECT_EQ(COrderTestCommand::Executions().size(), 1u);
    bool invalidReported = false;
    bool queued = false;
    for (const auto& line : log.Lines()) {
        invalidReported |= line.text.rfind("RECIEVED INVALID COMMAND! Type: 10466, Sent: 65535", 0) == 0 ||
                           line.text.rfind("RECIEVED INVALID COMMAND! Type: 10466, Sent: -1", 0) == 0;
        queued |= line.text.rfind("RECEIVED AND QUEUED! Type: pausegame", 0) == 0;
    }
    EXPECT_TRUE(invalidReported);
    EXPECT_TRUE(queued);

    host.BanMachine(2);
    host.BanMachine(9);
    EXPECT_EQ(host.GetBanList(), (std::vector<uint32_t>{LoopbackAddress()}));

    // The peer leaves: its machine id goes.
    peer->DisconnectAll();
    ASSERT_TRUE(PumpUntil([&] { host.Update(); }, [&] { return host.GetConnectedMachines().size() == 1; }));
    EXPECT_EQ(host.TakeLeftMachines(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(host.GetServer().GetMachineAddress(2), 0xFFFFFFFFu);
}

TEST_F(HostClientTest, HostSendsATargetedCommandOnlyToItsTargetAndNeverRunsIt)
{
    CSession host(HostDescription(m_Port));
    CPeerRecorder recorder;
    auto peer = QvnNet::Create(&recorder);
    ConnectPeer(host, *peer, recorder);
    const uint32_t address = host.GetServer().GetMachineAddress(2);
    const uint16_t port = host.GetServer().GetMachinePort(2);

    CLogCapture log;
    auto* lost = new COrderTestCommand(8, true);
    lost->SetTargetAddress(int32_t(address));
    lost->SetTargetPort(int32_t(port) + 1);
    host.PostCommand(lost);
    auto* targeted = new COrderTestCommand(9, true);
    targeted->SetTargetAddress(int32_t(address));
    targeted->SetTargetPort(port);
    host.PostCommand(targeted);
    ASSERT_TRUE(PumpUntil(
        [&] {
            host.Update();
            peer->Update();
        },
        [&] { return !recorder.m_Messages.empty(); }));
    const auto received = CommandOf(recorder.m_Messages[0].first);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(static_cast<COrderTestCommand&>(*received).m_Value, 9);
    EXPECT_TRUE(COrderTestCommand::Executions().empty());
    bool notFound = false;
    for (const auto& line : log.Lines())
        notFound |=
            line.text.rfind("FAILED Sending targeted asynchronous command because failed to find connection: ", 0) == 0;
    EXPECT_TRUE(notFound);
}

TEST_F(HostClientTest, ClientWithoutAConnectionLogsWhatItCouldNotSend)
{
    CSession client(ClientDescription(m_Port));
    client.SetState(SESSION_STATE_RUNNING);
    CLogCapture log;
    client.PostCommand(new COrderTestCommand(1));
    client.PostCommand(new COrderTestCommand(2, true));
    client.Update();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        lines.push_back(line.text);
    const auto has = [&](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("Failed to post order!"));
    EXPECT_TRUE(has("Sending 1 commands on tick 0"));
    EXPECT_TRUE(has("SENT COMMAND! Type: pausegame, Size: "));
    const auto sent =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("SENT", 0) == 0; });
    ASSERT_NE(sent, lines.end());
    EXPECT_NE(sent->find(", Status: FAIL_SEND"), std::string::npos);
    EXPECT_TRUE(COrderTestCommand::Executions().empty());
}

TEST_F(HostClientTest, CommandFilterLetsAJoiningClientSendOnlyWhatIsAllowed)
{
    CSession client(ClientDescription(m_Port));
    client.SetCommandFilter(true);
    CLogCapture log;
    client.PostCommand(new COrderTestCommand(1));
    auto* allowed = new COrderTestCommand(2);
    allowed->m_AllowedWhileJoining = true;
    client.PostCommand(allowed);
    client.GetServer().FlushQueue();
    int32_t sent = 0;
    for (const auto& line : log.Lines())
        sent += line.text.rfind("SENT COMMAND!", 0) == 0 ? 1 : 0;
    EXPECT_EQ(sent, 1);
}

TEST_F(HostClientTest, CommandsFlushedTogetherLeaveInAscendingIdentity)
{
    CPeerRecorder recorder;
    auto fakeHost = QvnNet::Create(&recorder);
    CSession client(ClientDescription(m_Port));
    ConnectToBarePeer(client, *fakeHost, recorder);

    // Posting threads race for identities and queue places, so the queue order need not follow them.
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 4; ++t) {
        threads.emplace_back([&client, t] {
            for (int32_t i = 0; i < 50; ++i)
                client.PostCommand(new COrderTestCommand(t * 100 + i));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    client.GetServer().FlushQueue();
    ASSERT_TRUE(PumpUntil(
        [&] {
            client.GetServer().Poll();
            fakeHost->Update();
        },
        [&] { return recorder.m_Messages.size() == 200; }));
    uint32_t previous = 0;
    for (const auto& [bytes, channel] : recorder.m_Messages) {
        const auto command = CommandOf(bytes);
        ASSERT_NE(command, nullptr);
        EXPECT_GT(command->GetIdentity(), previous);
        previous = command->GetIdentity();
    }
}

TEST_F(HostClientTest, JoiningClientKeepsCommandsUntilTheSynchAndHearsOnlyItsHost)
{
    CPeerRecorder recorder;
    auto fakeHost = QvnNet::Create(&recorder);
    CSession client(ClientDescription(m_Port));
    ConnectToBarePeer(client, *fakeHost, recorder);
    CServer& server = client.GetServer();
    const auto deliver = [&](const CGameCommand& command, size_t expected) {
        const std::string bytes = CommandBytes(command);
        fakeHost->Send(recorder.m_Connected, bytes.data(), int32_t(bytes.size()), 0);
        return PumpUntil(
            [&] {
                fakeHost->Update();
                server.Poll();
            },
            [&] {
                return server.GetBeforeSyncCommands().size() + server.GetAsyncCommands().size() +
                           server.GetTickCommands().size() ==
                       expected;
            });
    };
    struct SCase
    {
        int32_t state;
        bool asynchronous;
        CServer::CCommandList* list;
    };
    const SCase cases[] = {
        {SESSION_STATE_CONNECTED, false, &server.GetBeforeSyncCommands()},
        {SESSION_STATE_CONNECTED, true, &server.GetBeforeSyncCommands()},
        {SESSION_STATE_RECEIVING, false, &server.GetBeforeSyncCommands()},
        {SESSION_STATE_RECEIVING, true, &server.GetAsyncCommands()},
        {SESSION_STATE_SETUP, false, &server.GetBeforeSyncCommands()},
        {SESSION_STATE_RUNNING, false, &server.GetTickCommands()},
        {SESSION_STATE_RUNNING, true, &server.GetAsyncCommands()},
    };
    size_t total = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.state);
        client.SetState(c.state);
        const size_t before = c.list->size();
        ASSERT_TRUE(deliver(COrderTestCommand(1, c.asynchronous), ++total));
        EXPECT_EQ(c.list->size(), before + 1);
    }

    // Bytes that do not come on the host's connection are not taken.
    QvnNetConnection stranger;
    const std::string bytes = CommandBytes(COrderTestCommand(1));
    server.OnReceive(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), &stranger, 0);
    EXPECT_EQ(server.GetBeforeSyncCommands().size() + server.GetAsyncCommands().size() +
                  server.GetTickCommands().size(),
              total);
}

TEST_F(HostClientTest, PasswordGoesToTheHostAsControlMessage14)
{
    CPeerRecorder recorder;
    auto fakeHost = QvnNet::Create(&recorder);
    CSession client(ClientDescription(m_Port));
    ConnectToBarePeer(client, *fakeHost, recorder);
    client.SendPassword("tide and stone");
    ASSERT_TRUE(PumpUntil(
        [&] {
            client.GetServer().Poll();
            fakeHost->Update();
        },
        [&] { return !recorder.m_Messages.empty(); }));
    const auto& [bytes, channel] = recorder.m_Messages[0];
    EXPECT_EQ(channel, 1);
    SControlHeader header;
    ASSERT_TRUE(ReadControlHeader(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()), header));
    EXPECT_EQ(header.code, CONTROL_PASSWORD);
    const std::string payload = bytes.substr(ControlHeaderSize);
    auto* file = new CMemoryFile(reinterpret_cast<uint8_t*>(const_cast<char*>(payload.data())), int32_t(payload.size()),
                                 false, FILE_MODE_BINARY);
    CParser parser(new CBinaryLexer(file, true), "Reader", true);
    parser.ReadAssignment();
    EXPECT_EQ(parser.GetToklhs().GetKind(), 213);
    EXPECT_EQ(parser.GetTokrhs().GetString(), "tide and stone");
}

TEST_F(HostClientTest, HostNumbersOnAfterACommandLogItTakesOver)
{
    CSession lobby("LobbySession", "localhost");
    lobby.SetState(SESSION_STATE_RECEIVING);
    auto synch = std::make_unique<CByteBuffer>();
    {
        CMemoryFile file(synch.get(), true, FILE_MODE_BINARY, false);
        CScriptWriter writer(&file, false);
        writer.WriteKey(200);
        writer.BeginBlock(true);
        COrderTestCommand logged(1);
        logged.SetIdentity(50);
        writer.WriteKey(logged.GetType());
        logged.Write(writer);
        writer.EndBlock(true);
    }
    lobby.SetSynchData(std::move(synch));
    lobby.ProcessSynchRequest();
    CSession host(HostDescription(m_Port));
    host.TakeOverCommandLog(lobby);
    COrderTestCommand::Executions().clear();
    host.PostCommand(new COrderTestCommand(2));
    host.Update();
    ASSERT_EQ(COrderTestCommand::Executions().size(), 1u);
    EXPECT_EQ(COrderTestCommand::Executions()[0].identity, 51u);
}

}  // namespace
