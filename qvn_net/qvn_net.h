// QvnNet: the connection manager under every command server. It keeps the connections to other peers,
// sends whole byte messages on two channels to one connection or to all, and tells its owner of
// connections, disconnections and received messages. It runs over ENet, or over Steam's peer-to-peer
// packets where a Steam client offers them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct _ENetHost;
struct _ENetPeer;
class CSteamNetworking;
class QvnNetConnection;

// Where a peer is reached: IPv4 address in network byte order, port, and the Steam id on Steam.
struct SNetAddress
{
    uint32_t address = 0;
    uint16_t port = 0;
    uint64_t steamId = 0;
};

// The owner's side of the three notifications; the owner outlives its manager's calls.
class IQvnNetOwner
{
public:
    virtual ~IQvnNetOwner();
    // A connection was opened or confirmed.
    virtual void OnConnected(QvnNetConnection* connection) = 0;
    // A connection was closed or lost; the manager may free it right after the call.
    virtual void OnDisconnected(QvnNetConnection* connection) = 0;
    // A whole message; the bytes are valid during the call only.
    virtual void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel) = 0;
};

// One peer. The id is the owner's (a machine id); the manager only logs it.
class QvnNetConnection
{
public:
    _ENetPeer* peer = nullptr;
    uint64_t steamId = 0;
    // Steam mode: the peer confirmed the connection and has not left.
    bool connected = false;
    uint32_t address = 0;
    uint16_t port = 0;
    uint32_t id = 0;
    // Manager time of the last traffic from the peer.
    int32_t lastHeard = 0;

    // ENet mode: the peer is in ENet's connected state; Steam mode: a valid id and the connected flag.
    bool IsUp() const;
};

class QvnNet
{
public:
    // Steam peer-to-peer control packets: a little-endian 32-bit type first.
    enum EPacketType : uint32_t
    {
        PACKET_CONNECT = 0,
        PACKET_ACCEPTED = 1,
        PACKET_DISCONNECT = 2,
        PACKET_DISCONNECT_ACKNOWLEDGED = 3,
        PACKET_DATA = 4,
    };
    static constexpr int32_t ChannelCount = 2;

    // ENet mode when the ENet switch is on, or when no Steam client with a networking interface runs;
    // Steam mode otherwise. ENet itself is started once per process.
    static std::unique_ptr<QvnNet> Create(IQvnNetOwner* owner);
    // Forces ENet mode for managers created from now on.
    static void SetEnetSwitch(bool on);
    // The manager's clock in milliseconds (ENet's clock), wrapping as an unsigned 32-bit value.
    static int32_t Now();

    QvnNet(const QvnNet&) = delete;
    QvnNet& operator=(const QvnNet&) = delete;
    // Frees the connections (without telling the owner) and the ENet host.
    ~QvnNet();

    bool IsEnetMode() const { return m_EnetMode; }
    bool IsSteamMode() const { return m_SteamMode; }

    // Serves on the address's port (all interfaces when the address is 0); ENet mode falls back to an
    // unbound host when that fails. False when no host can be made.
    bool Listen(const SNetAddress& address);
    // Opens a connection; the connected notification follows when the peer answers. Null when none can
    // be made. ENet mode makes an unbound host first when there is none.
    QvnNetConnection* Connect(const SNetAddress& address);
    // A reliable message on the channel to the connection, or to every connection for null.
    bool Send(QvnNetConnection* connection, const void* data, int32_t length, int32_t channel);
    // Closes one connection of the list; in Steam mode it stays in the list until the peer answers.
    bool Disconnect(QvnNetConnection* connection);
    // Closes and frees every connection, last first.
    bool DisconnectAll();
    // The first connection whose peer has this address and port.
    QvnNetConnection* Find(uint32_t address, uint16_t port) const;
    // Address and port of the connection's peer.
    void GetAddress(const QvnNetConnection& connection, uint32_t& address, uint16_t& port) const;
    // One pass of the transport: every pending event and packet is handled and its notification given.
    void Update();

    // Steam's session callbacks: every request is accepted (who may join is the owner's handshake); a
    // failed session removes its connection.
    void OnP2PSessionRequest(uint64_t remote);
    void OnP2PSessionConnectFail(uint64_t remote, int32_t error);

    const std::vector<std::unique_ptr<QvnNetConnection>>& GetConnections() const { return m_Connections; }
    int32_t GetLastReceive() const { return m_LastReceive; }
    int32_t GetLastUpdate() const { return m_LastUpdate; }

private:
    explicit QvnNet(IQvnNetOwner* owner);

    void UpdateEnet();
    void UpdateSteam(CSteamNetworking& networking);
    void HandleSteamPacket(uint64_t sender, const uint8_t* data, uint32_t size, int32_t channel);
    bool SendSteamControl(uint64_t remote, uint32_t type);
    void RefreshSteamAddress(QvnNetConnection& connection) const;
    bool MakeUnboundHost();
    // Connection of the ENet peer, searched from the end; null when none.
    QvnNetConnection* FindByPeer(const _ENetPeer* peer) const;
    // The first or last connection with the Steam id; null when none.
    QvnNetConnection* FindBySteamId(uint64_t id, bool fromEnd) const;
    void RemoveConnection(const QvnNetConnection* connection);

    bool m_EnetMode = false;
    bool m_SteamMode = false;
    _ENetHost* m_Host = nullptr;
    std::vector<std::unique_ptr<QvnNetConnection>> m_Connections;
    int32_t m_LastReceive = 0;
    int32_t m_LastUpdate = 0;
    IQvnNetOwner* m_Owner;
};
