// QvnNet over ENet (reliable packets on two channels, peers by address and port) and over Steam's
// peer-to-peer packets (peers by Steam id, with a small connect and disconnect protocol of its own).
#include "qvn_net/qvn_net.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "korvathlib/base/log/logline.h"
#include "platform/steam.h"

namespace {

// Peers one host serves at most: the lobby's member limit.
constexpr size_t MaxPeers = 32;
// Steam packets up to this size are read into one reused buffer.
constexpr uint32_t SteamReadBufferSize = 1024;
constexpr int32_t SteamSendReliable = 3;

bool& EnetSwitch()
{
    static bool on = false;
    return on;
}

// ENet is started once per process and shut down at exit; false when it cannot start.
bool StartEnet()
{
    static const bool started = [] {
        if (enet_initialize() != 0) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Net Error: ENet could not be initialised";
            return false;
        }
        std::atexit(enet_deinitialize);
        return true;
    }();
    return started;
}

uint32_t ReadPacketType(const uint8_t* data)
{
    return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

void WritePacketType(uint8_t* data, uint32_t type)
{
    for (int32_t i = 0; i < 4; ++i)
        data[i] = uint8_t(type >> (8 * i));
}

}  // namespace

IQvnNetOwner::~IQvnNetOwner() = default;

bool QvnNetConnection::IsUp() const
{
    if (peer != nullptr)
        return peer->state == ENET_PEER_STATE_CONNECTED;
    return IsValidSteamId(steamId) && connected;
}

std::unique_ptr<QvnNet> QvnNet::Create(IQvnNetOwner* owner)
{
    std::unique_ptr<QvnNet> net(new QvnNet(owner));
    net->m_SteamMode = !EnetSwitch() && GetSteamNetworking() != nullptr;
    net->m_EnetMode = !net->m_SteamMode;
    if (net->m_EnetMode)
        StartEnet();
    net->m_LastReceive = Now();
    net->m_LastUpdate = 0;
    return net;
}

void QvnNet::SetEnetSwitch(bool on)
{
    EnetSwitch() = on;
}

int32_t QvnNet::Now()
{
    return int32_t(enet_time_get());
}

QvnNet::QvnNet(IQvnNetOwner* owner) : m_Owner(owner)
{
}

QvnNet::~QvnNet()
{
    m_Connections.clear();
    if (m_Host != nullptr)
        enet_host_destroy(m_Host);
}

bool QvnNet::MakeUnboundHost()
{
    if (!StartEnet())
        return false;
    m_Host = enet_host_create(nullptr, MaxPeers, ChannelCount, 0, 0);
    return m_Host != nullptr;
}

bool QvnNet::Listen(const SNetAddress& address)
{
    m_LastUpdate = 0;
    if (m_SteamMode)
        return address.port == 0 || StartSteamGameServer(address.port);
    if (!StartEnet())
        return false;
    if (m_Host != nullptr) {
        enet_host_destroy(m_Host);
        m_Host = nullptr;
        m_Connections.clear();
    }
    if (address.port != 0) {
        ENetAddress bound;
        bound.host = address.address != 0 ? address.address : ENET_HOST_ANY;
        bound.port = address.port;
        m_Host = enet_host_create(&bound, MaxPeers, ChannelCount, 0, 0);
        if (m_Host == nullptr)
            LOG_LINE(LOG_MESSAGING_DEBUG) << "Net Error: Could not serve on port " << address.port;
    }
    return m_Host != nullptr || MakeUnboundHost();
}

QvnNetConnection* QvnNet::Connect(const SNetAddress& address)
{
    auto connection = std::make_unique<QvnNetConnection>();
    if (m_SteamMode) {
        connection->steamId = address.steamId;
        connection->lastHeard = Now();
        QvnNetConnection* added = m_Connections.emplace_back(std::move(connection)).get();
        SendSteamControl(address.steamId, PACKET_CONNECT);
        return added;
    }
    if (!m_EnetMode || (m_Host == nullptr && !MakeUnboundHost()))
        return nullptr;
    ENetAddress target;
    target.host = address.address;
    target.port = address.port;
    ENetPeer* peer = enet_host_connect(m_Host, &target, ChannelCount, 0);
    enet_host_flush(m_Host);
    if (peer == nullptr)
        return nullptr;
    connection->peer = peer;
    connection->address = address.address;
    connection->port = address.port;
    connection->lastHeard = Now();
    return m_Connections.emplace_back(std::move(connection)).get();
}

bool QvnNet::Send(QvnNetConnection* connection, const void* data, int32_t length, int32_t channel)
{
    if (length < 0 || channel < 0 || channel >= ChannelCount)
        return false;
    if (m_EnetMode) {
        if (m_Host == nullptr || (connection != nullptr && connection->peer == nullptr))
            return false;
        ENetPacket* packet = enet_packet_create(data, size_t(length), ENET_PACKET_FLAG_RELIABLE);
        if (packet == nullptr)
            return false;
        if (connection == nullptr) {
            enet_host_broadcast(m_Host, uint8_t(channel), packet);
            return true;
        }
        if (enet_peer_send(connection->peer, uint8_t(channel), packet) < 0) {
            enet_packet_destroy(packet);
            return false;
        }
        return true;
    }
    CSteamNetworking* networking = GetSteamNetworking();
    if (!m_SteamMode || networking == nullptr)
        return false;
    std::vector<uint8_t> packet(size_t(length) + 4);
    WritePacketType(packet.data(), PACKET_DATA);
    if (length > 0)
        std::memcpy(packet.data() + 4, data, size_t(length));
    const auto sendTo = [&](uint64_t id) {
        return networking->SendP2PPacket(id, packet.data(), uint32_t(packet.size()), SteamSendReliable, channel);
    };
    if (connection != nullptr)
        return IsValidSteamId(connection->steamId) && sendTo(connection->steamId);
    bool result = false;
    for (const auto& each : m_Connections) {
        if (IsValidSteamId(each->steamId))
            result = sendTo(each->steamId);
    }
    return result;
}

bool QvnNet::Disconnect(QvnNetConnection* connection)
{
    const bool listed = std::any_of(m_Connections.begin(), m_Connections.end(),
                                    [connection](const auto& each) { return each.get() == connection; });
    if (!listed)
        return false;
    if (m_EnetMode) {
        if (connection->peer == nullptr)
            return false;
        // Sends the disconnect at once, then resets the peer.
        enet_peer_disconnect_now(connection->peer, 0);
        return true;
    }
    return IsValidSteamId(connection->steamId) && SendSteamControl(connection->steamId, PACKET_DISCONNECT);
}

bool QvnNet::DisconnectAll()
{
    for (auto each = m_Connections.rbegin(); each != m_Connections.rend(); ++each) {
        QvnNetConnection& connection = **each;
        if (m_EnetMode && connection.peer != nullptr)
            enet_peer_disconnect_now(connection.peer, 0);
        else if (m_SteamMode && IsValidSteamId(connection.steamId))
            SendSteamControl(connection.steamId, PACKET_DISCONNECT);
    }
    m_Connections.clear();
    if (m_EnetMode && m_Host != nullptr)
        enet_host_flush(m_Host);
    return true;
}

QvnNetConnection* QvnNet::Find(uint32_t address, uint16_t port) const
{
    for (const auto& connection : m_Connections) {
        if (connection->peer != nullptr && connection->peer->address.host == address &&
            connection->peer->address.port == port)
            return connection.get();
        if (connection->address == address && connection->port == port && IsValidSteamId(connection->steamId))
            return connection.get();
    }
    return nullptr;
}

void QvnNet::GetAddress(const QvnNetConnection& connection, uint32_t& address, uint16_t& port) const
{
    if (m_EnetMode && connection.peer != nullptr) {
        address = connection.peer->address.host;
        port = connection.peer->address.port;
    }
    if (IsValidSteamId(connection.steamId)) {
        address = connection.address;
        port = connection.port;
    }
}

void QvnNet::Update()
{
    m_LastUpdate = Now();
    if (m_EnetMode) {
        UpdateEnet();
    } else if (m_SteamMode) {
        if (CSteamNetworking* networking = GetSteamNetworking())
            UpdateSteam(*networking);
    }
}

QvnNetConnection* QvnNet::FindByPeer(const _ENetPeer* peer) const
{
    for (auto each = m_Connections.rbegin(); each != m_Connections.rend(); ++each) {
        if ((*each)->peer == peer)
            return each->get();
    }
    return nullptr;
}

QvnNetConnection* QvnNet::FindBySteamId(uint64_t id, bool fromEnd) const
{
    const auto matches = [id](const auto& each) { return each->steamId == id; };
    if (fromEnd) {
        const auto found = std::find_if(m_Connections.rbegin(), m_Connections.rend(), matches);
        return found != m_Connections.rend() ? found->get() : nullptr;
    }
    const auto found = std::find_if(m_Connections.begin(), m_Connections.end(), matches);
    return found != m_Connections.end() ? found->get() : nullptr;
}

void QvnNet::RemoveConnection(const QvnNetConnection* connection)
{
    std::erase_if(m_Connections, [connection](const auto& each) { return each.get() == connection; });
}

void QvnNet::UpdateEnet()
{
    if (m_Host == nullptr)
        return;
    ENetEvent event;
    while (m_Host != nullptr && enet_host_service(m_Host, &event, 0) > 0) {
        m_LastReceive = Now();
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            QvnNetConnection* reused = nullptr;
            for (size_t i = 0; i < m_Connections.size(); ++i) {
                QvnNetConnection* connection = m_Connections[i].get();
                if (connection->peer == nullptr || connection->peer->address.host != event.peer->address.host ||
                    connection->peer->address.port != event.peer->address.port)
                    continue;
                if (connection->peer == event.peer) {
                    reused = connection;
                    break;
                }
                // The same address on another peer: the old connection is gone.
                m_Owner->OnDisconnected(connection);
                enet_peer_reset(connection->peer);
                RemoveConnection(connection);
                break;
            }
            if (reused == nullptr) {
                auto added = std::make_unique<QvnNetConnection>();
                added->peer = event.peer;
                added->address = event.peer->address.host;
                added->port = event.peer->address.port;
                reused = m_Connections.emplace_back(std::move(added)).get();
            }
            reused->lastHeard = Now();
            m_Owner->OnConnected(reused);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            if (QvnNetConnection* connection = FindByPeer(event.peer)) {
                m_Owner->OnDisconnected(connection);
                RemoveConnection(connection);
            }
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            if (QvnNetConnection* connection = FindByPeer(event.peer)) {
                connection->lastHeard = Now();
                m_Owner->OnReceive(event.packet->data, int32_t(event.packet->dataLength), connection,
                                   int32_t(event.channelID));
            }
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
        }
    }
    if (m_Host != nullptr) {
        m_Host->serviceTime = enet_time_get();
        enet_host_flush(m_Host);
    }
}

bool QvnNet::SendSteamControl(uint64_t remote, uint32_t type)
{
    CSteamNetworking* networking = GetSteamNetworking();
    if (networking == nullptr)
        return false;
    uint8_t packet[4];
    WritePacketType(packet, type);
    return networking->SendP2PPacket(remote, packet, sizeof packet, SteamSendReliable, 1);
}

void QvnNet::RefreshSteamAddress(QvnNetConnection& connection) const
{
    SSteamP2PSessionState state;
    CSteamNetworking* networking = GetSteamNetworking();
    if (networking != nullptr && networking->GetP2PSessionState(connection.steamId, state)) {
        // Steam gives the most significant byte first; connections keep network byte order.
        const uint32_t ip = state.remoteIp;
        connection.address = (ip >> 24) | ((ip >> 8) & 0xFF00) | ((ip << 8) & 0xFF0000) | (ip << 24);
        connection.port = state.remotePort;
    } else {
        connection.address = SteamAccountId(connection.steamId);
        connection.port = 0;
    }
}

void QvnNet::UpdateSteam(CSteamNetworking& networking)
{
    std::vector<uint8_t> buffer(SteamReadBufferSize);
    for (bool read = true; read;) {
        read = false;
        for (int32_t channel = 0; channel < ChannelCount; ++channel) {
            uint32_t size = 0;
            if (!networking.IsP2PPacketAvailable(size, channel))
                continue;
            m_LastReceive = Now();
            std::vector<uint8_t> large;
            std::vector<uint8_t>& target = size > SteamReadBufferSize ? large : buffer;
            if (size > SteamReadBufferSize)
                large.resize(size);
            uint64_t sender = 0;
            uint32_t received = 0;
            if (!networking.ReadP2PPacket(target.data(), uint32_t(target.size()), received, sender, channel))
                continue;
            read = true;
            HandleSteamPacket(sender, target.data(), std::min<uint32_t>(received, uint32_t(target.size())), channel);
        }
    }
}

void QvnNet::HandleSteamPacket(uint64_t sender, const uint8_t* data, uint32_t size, int32_t channel)
{
    if (size < 4)
        return;
    const int32_t now = Now();
    switch (ReadPacketType(data)) {
    case PACKET_CONNECT: {
        QvnNetConnection* connection = FindBySteamId(sender, true);
        if (connection != nullptr) {
            LOG_LINE(LOG_MESSAGING_DEBUG) << "Net Error: Connection already existed! "
                                          << " (ID:" << SteamAccountId(sender) << ", Address: " << connection->address
                                          << ":" << connection->port << ") - ";
        } else {
            connection = m_Connections.emplace_back(std::make_unique<QvnNetConnection>()).get();
        }
        connection->lastHeard = now;
        connection->connected = true;
        connection->steamId = sender;
        RefreshSteamAddress(*connection);
        SendSteamControl(sender, PACKET_ACCEPTED);
        m_Owner->OnConnected(connection);
        break;
    }
    case PACKET_ACCEPTED: {
        // Collected first: the owner's notification may change the list.
        std::vector<QvnNetConnection*> accepted;
        for (const auto& each : m_Connections) {
            if (each->steamId == sender)
                accepted.push_back(each.get());
        }
        for (QvnNetConnection* connection : accepted) {
            connection->lastHeard = now;
            connection->connected = true;
            RefreshSteamAddress(*connection);
            m_Owner->OnConnected(connection);
        }
        break;
    }
    case PACKET_DISCONNECT:
        if (QvnNetConnection* connection = FindBySteamId(sender, false)) {
            connection->connected = false;
            m_Owner->OnDisconnected(connection);
            SendSteamControl(sender, PACKET_DISCONNECT_ACKNOWLEDGED);
            RemoveConnection(connection);
        }
        break;
    case PACKET_DISCONNECT_ACKNOWLEDGED:
        if (QvnNetConnection* connection = FindBySteamId(sender, false)) {
            connection->lastHeard = now;
            connection->connected = false;
            m_Owner->OnDisconnected(connection);
        }
        break;
    case PACKET_DATA:
        if (QvnNetConnection* connection = FindBySteamId(sender, true)) {
            connection->lastHeard = now;
            connection->connected = true;
            m_Owner->OnReceive(data + 4, int32_t(size - 4), connection, channel);
        }
        break;
    default:
        break;
    }
}

void QvnNet::OnP2PSessionRequest(uint64_t remote)
{
    if (CSteamNetworking* networking = GetSteamNetworking())
        networking->AcceptP2PSessionWithUser(remote);
    LOG_LINE(LOG_MESSAGING_DEBUG) << "Net: Accepted connection Steam P2P for " << SteamAccountId(remote);
}

void QvnNet::OnP2PSessionConnectFail(uint64_t remote, int32_t error)
{
    uint32_t id = 0;
    uint32_t address = 0;
    uint16_t port = 0;
    if (QvnNetConnection* connection = FindBySteamId(remote, false)) {
        connection->connected = false;
        id = connection->id;
        address = connection->address;
        port = connection->port;
        Disconnect(connection);
        m_Owner->OnDisconnected(connection);
        RemoveConnection(connection);
    }
    LOG_LINE(LOG_MESSAGING_DEBUG) << "Net Error: Lost connection. Steam P2P Session Connect Failure for "
                                  << SteamAccountId(remote) << "(ID:" << id << ", Address: " << address << ":" << port
                                  << ") with error code " << error << "!";
}
