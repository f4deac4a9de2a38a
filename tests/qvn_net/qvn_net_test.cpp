// Tests of the connection manager: two managers of one process talking over ENet on the loopback, and the
// Steam peer-to-peer protocol against a scripted networking interface.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/steam.h"
#include "qvn_net/qvn_net.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopback.h"

namespace {

// Records every notification.
class CRecordingOwner : public IQvnNetOwner
{
public:
    struct SMessage
    {
        std::string bytes;
        QvnNetConnection* connection;
        int32_t channel;
    };

    void OnConnected(QvnNetConnection* connection) override { m_Connected.push_back(connection); }
    void OnDisconnected(QvnNetConnection* connection) override { m_Disconnected.push_back(connection); }
    void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel) override
    {
        m_Messages.push_back({std::string(reinterpret_cast<const char*>(data), size_t(length)), connection, channel});
    }

    std::vector<QvnNetConnection*> m_Connected;
    std::vector<QvnNetConnection*> m_Disconnected;
    std::vector<SMessage> m_Messages;
};

// Updates both managers until the condition holds or five seconds pass.
bool PumpBoth(QvnNet& a, QvnNet& b, const std::function<bool()>& done)
{
    return ::PumpUntil(
        [&] {
            a.Update();
            b.Update();
        },
        done);
}

TEST(QvnNetTest, TwoManagersExchangeMessagesOverEnetOnTheLoopback)
{
    CRecordingOwner hostOwner;
    CRecordingOwner clientOwner;
    auto host = QvnNet::Create(&hostOwner);
    auto client = QvnNet::Create(&clientOwner);
    ASSERT_TRUE(host->IsEnetMode());
    const uint16_t port = FreeUdpPort();
    ASSERT_TRUE(host->Listen({LoopbackAddress(), port, 0}));
    ASSERT_TRUE(client->Listen({}));

    QvnNetConnection* toHost = client->Connect({LoopbackAddress(), port, 0});
    ASSERT_NE(toHost, nullptr);
    ASSERT_TRUE(
        PumpBoth(*host, *client, [&] { return !hostOwner.m_Connected.empty() && !clientOwner.m_Connected.empty(); }));
    EXPECT_EQ(clientOwner.m_Connected[0], toHost);
    EXPECT_TRUE(toHost->IsUp());
    ASSERT_EQ(host->GetConnections().size(), 1u);
    QvnNetConnection* toClient = host->GetConnections()[0].get();
    uint32_t address = 0;
    uint16_t clientPort = 0;
    host->GetAddress(*toClient, address, clientPort);
    EXPECT_EQ(address, LoopbackAddress());
    EXPECT_EQ(host->Find(address, clientPort), toClient);
    EXPECT_EQ(host->Find(address, uint16_t(clientPort + 1)), nullptr);

    // Messages keep their boundaries and channels; an empty message is a message too.
    ASSERT_TRUE(client->Send(toHost, "first", 5, 0));
    ASSERT_TRUE(client->Send(toHost, "", 0, 0));
    ASSERT_TRUE(client->Send(toHost, "control", 7, 1));
    ASSERT_TRUE(host->Send(nullptr, "to all", 6, 0));
    EXPECT_FALSE(host->Send(nullptr, "x", 1, 2));
    ASSERT_TRUE(PumpBoth(*host, *client,
                         [&] { return hostOwner.m_Messages.size() == 3 && clientOwner.m_Messages.size() == 1; }));
    EXPECT_EQ(hostOwner.m_Messages[0].bytes, "first");
    EXPECT_EQ(hostOwner.m_Messages[0].channel, 0);
    EXPECT_EQ(hostOwner.m_Messages[0].connection, toClient);
    EXPECT_EQ(hostOwner.m_Messages[1].bytes, "");
    EXPECT_EQ(hostOwner.m_Messages[2].bytes, "control");
    EXPECT_EQ(hostOwner.m_Messages[2].channel, 1);
    EXPECT_EQ(clientOwner.m_Messages[0].bytes, "to all");
    EXPECT_NE(toClient->lastHeard, 0);

    // The client leaves: the host is told and forgets the connection.
    ASSERT_TRUE(client->DisconnectAll());
    EXPECT_TRUE(client->GetConnections().empty());
    ASSERT_TRUE(PumpBoth(*host, *client, [&] { return !hostOwner.m_Disconnected.empty(); }));
    EXPECT_EQ(hostOwner.m_Disconnected[0], toClient);
    EXPECT_TRUE(host->GetConnections().empty());
    EXPECT_FALSE(client->Send(nullptr, "x", 1, 0) && !client->GetConnections().empty());
}

TEST(QvnNetTest, ManagerWithoutAHostSendsNothing)
{
    CRecordingOwner owner;
    auto net = QvnNet::Create(&owner);
    EXPECT_FALSE(net->Send(nullptr, "x", 1, 0));
    EXPECT_FALSE(net->Disconnect(nullptr));
    net->Update();
    EXPECT_TRUE(owner.m_Messages.empty());
}

// Steam's packets as a script: what arrives is queued by the test, what is sent is recorded.
class CScriptedSteamNetworking : public CSteamNetworking
{
public:
    struct SPacket
    {
        uint64_t remote;
        std::string bytes;
        int32_t channel;
    };

    bool SendP2PPacket(uint64_t remote, const void* data, uint32_t size, int32_t sendType, int32_t channel) override
    {
        m_Sent.push_back({remote, std::string(static_cast<const char*>(data), size), channel});
        return true;
    }
    bool IsP2PPacketAvailable(uint32_t& size, int32_t channel) override
    {
        for (const SPacket& packet : m_Incoming) {
            if (packet.channel == channel) {
                size = uint32_t(packet.bytes.size());
                return true;
            }
        }
        return false;
    }
    bool ReadP2PPacket(void* destination, uint32_t capacity, uint32_t& size, uint64_t& remote, int32_t channel) override
    {
        for (auto packet = m_Incoming.begin(); packet != m_Incoming.end(); ++packet) {
            if (packet->channel != channel)
                continue;
            size = std::min<uint32_t>(capacity, uint32_t(packet->bytes.size()));
            std::copy_n(packet->bytes.data(), size, static_cast<char*>(destination));
            remote = packet->remote;
            m_Incoming.erase(packet);
            return true;
        }
        return false;
    }
    bool AcceptP2PSessionWithUser(uint64_t remote) override { return true; }
    bool GetP2PSessionState(uint64_t remote, SSteamP2PSessionState& state) override
    {
        if (remote != m_KnownSession)
            return false;
        state.remoteIp = 0x0A000102;  // 10.0.1.2
        state.remotePort = 27015;
        return true;
    }

    // A packet of the type followed by the payload.
    void Arrive(uint64_t remote, uint32_t type, const std::string& payload = "", int32_t channel = 1)
    {
        std::string bytes(4, '\0');
        for (int32_t i = 0; i < 4; ++i)
            bytes[size_t(i)] = char(type >> (8 * i));
        m_Incoming.push_back({remote, bytes + payload, channel});
    }

    std::deque<SPacket> m_Incoming;
    std::vector<SPacket> m_Sent;
    uint64_t m_KnownSession = 0;
};

// An individual account of the public universe.
constexpr uint64_t SteamUser(uint32_t account)
{
    return (uint64_t(1) << 56) | (uint64_t(1) << 52) | (uint64_t(1) << 32) | account;
}

class QvnNetSteamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSteamNetworking(&m_Steam);
        m_Net = QvnNet::Create(&m_Owner);
        ASSERT_TRUE(m_Net->IsSteamMode());
    }
    void TearDown() override
    {
        m_Net.reset();
        SetSteamNetworking(nullptr);
    }

    uint32_t SentType(size_t index) const
    {
        const std::string& bytes = m_Steam.m_Sent.at(index).bytes;
        return uint32_t(uint8_t(bytes[0])) | uint32_t(uint8_t(bytes[1])) << 8;
    }

    CScriptedSteamNetworking m_Steam;
    CRecordingOwner m_Owner;
    std::unique_ptr<QvnNet> m_Net;
};

TEST_F(QvnNetSteamTest, ConnectRequestIsAcceptedAndADataPacketOfFourBytesIsAnEmptyMessage)
{
    m_Steam.m_KnownSession = SteamUser(7);
    m_Steam.Arrive(SteamUser(7), QvnNet::PACKET_CONNECT);
    m_Net->Update();
    m_Steam.Arrive(SteamUser(7), QvnNet::PACKET_DATA, "", 0);
    m_Steam.Arrive(SteamUser(7), QvnNet::PACKET_DATA, "abc", 0);
    m_Net->Update();

    ASSERT_EQ(m_Net->GetConnections().size(), 1u);
    QvnNetConnection* connection = m_Net->GetConnections()[0].get();
    EXPECT_TRUE(connection->IsUp());
    EXPECT_EQ(connection->address, 0x0201000Au);
    EXPECT_EQ(connection->port, 27015);
    ASSERT_EQ(m_Owner.m_Connected.size(), 1u);
    ASSERT_EQ(m_Steam.m_Sent.size(), 1u);
    EXPECT_EQ(SentType(0), uint32_t(QvnNet::PACKET_ACCEPTED));
    EXPECT_EQ(m_Steam.m_Sent[0].remote, SteamUser(7));
    ASSERT_EQ(m_Owner.m_Messages.size(), 2u);
    EXPECT_EQ(m_Owner.m_Messages[0].bytes, "");
    EXPECT_EQ(m_Owner.m_Messages[1].bytes, "abc");
    EXPECT_EQ(m_Owner.m_Messages[1].channel, 0);
}

TEST_F(QvnNetSteamTest, SecondConnectRequestKeepsOneConnectionAndIsLogged)
{
    CLogCapture log;
    m_Steam.Arrive(SteamUser(9), QvnNet::PACKET_CONNECT);
    m_Steam.Arrive(SteamUser(9), QvnNet::PACKET_CONNECT);
    m_Net->Update();
    EXPECT_EQ(m_Net->GetConnections().size(), 1u);
    EXPECT_EQ(m_Owner.m_Connected.size(), 2u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Net Error: Connection already existed! ", 0), 0u);
    // Without a session state the account id stands for the address.
    EXPECT_EQ(m_Net->GetConnections()[0]->address, 9u);
    EXPECT_EQ(m_Net->GetConnections()[0]->port, 0);
}

TEST_F(QvnNetSteamTest, DisconnectedConnectionStaysUntilThePeerLeaves)
{
    QvnNetConnection* connection = m_Net->Connect({0, 0, SteamUser(3)});
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(SentType(0), uint32_t(QvnNet::PACKET_CONNECT));
    m_Steam.Arrive(SteamUser(3), QvnNet::PACKET_ACCEPTED);
    m_Net->Update();
    EXPECT_TRUE(connection->IsUp());

    EXPECT_TRUE(m_Net->Disconnect(connection));
    EXPECT_EQ(SentType(1), uint32_t(QvnNet::PACKET_DISCONNECT));
    ASSERT_EQ(m_Net->GetConnections().size(), 1u);
    EXPECT_EQ(m_Net->Find(3, 0), connection);
    m_Steam.Arrive(SteamUser(3), QvnNet::PACKET_DISCONNECT_ACKNOWLEDGED);
    m_Net->Update();
    EXPECT_FALSE(connection->connected);
    ASSERT_EQ(m_Owner.m_Disconnected.size(), 1u);
    EXPECT_EQ(m_Net->GetConnections().size(), 1u);

    // The peer's own disconnect removes it and is acknowledged.
    m_Steam.Arrive(SteamUser(3), QvnNet::PACKET_DISCONNECT);
    m_Net->Update();
    EXPECT_TRUE(m_Net->GetConnections().empty());
    EXPECT_EQ(SentType(2), uint32_t(QvnNet::PACKET_DISCONNECT_ACKNOWLEDGED));
}

TEST_F(QvnNetSteamTest, PacketsFromStrangersAndShortPacketsAreIgnored)
{
    m_Steam.Arrive(SteamUser(4), QvnNet::PACKET_DATA, "payload", 0);
    m_Steam.Arrive(SteamUser(4), QvnNet::PACKET_ACCEPTED);
    m_Steam.Arrive(SteamUser(4), 77);
    m_Steam.m_Incoming.push_back({SteamUser(4), std::string("\x00\x00", 2), 0});
    m_Net->Update();
    EXPECT_TRUE(m_Net->GetConnections().empty());
    EXPECT_TRUE(m_Owner.m_Messages.empty());
    EXPECT_TRUE(m_Owner.m_Connected.empty());
}

TEST_F(QvnNetSteamTest, BroadcastWithoutAValidConnectionSendsNothing)
{
    EXPECT_FALSE(m_Net->Send(nullptr, "x", 1, 0));
    m_Net->Connect({0, 0, 12345});  // an id of no known account type
    m_Steam.m_Sent.clear();
    EXPECT_FALSE(m_Net->Send(nullptr, "x", 1, 0));
    EXPECT_TRUE(m_Steam.m_Sent.empty());
}

TEST_F(QvnNetSteamTest, FailedSessionRemovesTheConnection)
{
    CLogCapture log;
    m_Steam.Arrive(SteamUser(5), QvnNet::PACKET_CONNECT);
    m_Net->Update();
    m_Net->OnP2PSessionConnectFail(SteamUser(5), 2);
    EXPECT_TRUE(m_Net->GetConnections().empty());
    EXPECT_EQ(m_Owner.m_Disconnected.size(), 1u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text.rfind("Net Error: Lost connection. Steam P2P Session Connect Failure for 5", 0),
              0u);
}

}  // namespace
