// CServer: the command server of a session, its only way to the outside. It stamps the commands the
// session posts, turns them into bytes in the binary script form and turns received bytes back into
// commands through the order factory, so that every machine executes objects read from the same bytes.
// Its kinds: CLocalServer (single player), CHostServer and CClientServer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qvn_net/qvn_net.h"

class CByteBuffer;
class CGameCommand;
class CSession;
class CString;

class CServer : public IQvnNetOwner
{
public:
    using CCommandList = std::vector<std::unique_ptr<CGameCommand>>;

    // address: where a host serves, or the host a client joins. Creates the connection manager with this
    // server as its owner; appends the server to the server list as its last step.
    CServer(CSession& session, const SNetAddress& address);
    CServer(const CServer&) = delete;
    CServer& operator=(const CServer&) = delete;
    // Closes every connection and takes the server out of the server list; the servers after it keep
    // their order.
    ~CServer() override;

    // Client: opens the connection to the host; local: puts the session into running; host: true.
    virtual bool Connect() { return false; }
    virtual void Disconnect() {}
    // Prepared bytes on channel 1, to the connection or to all for null.
    virtual bool SendRaw(const void* bytes, int32_t length, QvnNetConnection* connection);
    // Takes ownership; validates, stamps and distributes the command. Safe for concurrent callers.
    virtual void PostCommand(CGameCommand* command) = 0;
    // Once per frame from the session's Update; afterwards the lists hold the commands received.
    virtual void Update() = 0;
    // Lets the connection manager deliver what arrived.
    virtual void Poll() = 0;
    // The commands ready for the session's next pass; the session takes them out.
    virtual CCommandList& GetTickCommands() { return m_TickCommands; }
    // Destroys the commands of the tick list.
    virtual void ClearCommandLists();
    // IPv4 address of the machine, 0xFFFFFFFF when it has none.
    virtual uint32_t GetMachineAddress(uint32_t machineId) const { return 0xFFFFFFFFu; }
    // 65535 when the machine has none.
    virtual uint16_t GetMachinePort(uint32_t machineId) const { return 65535; }
    // Commands a client received before its game was synchronised.
    CCommandList& GetBeforeSyncCommands() { return m_BeforeSyncCommands; }
    // Commands addressed to this machine alone, executed outside the tick order.
    CCommandList& GetAsyncCommands() { return m_AsyncCommands; }
    // Client: whether it has sent its commands since before the tick.
    virtual bool HasSentBefore(int32_t tick) const { return true; }
    virtual uint32_t GetHostAddress() const { return 0; }
    uint16_t GetPort() const { return m_Address.port; }
    // Host: the identities it hands out go on at least from this value.
    virtual void RaiseNextIdentity(uint32_t value) {}
    // Client: sends the commands posted since the last flush; host: destroys what is left in its queue.
    virtual void FlushQueue() = 0;
    // The session's command log, for a joining machine: control message 16 on channel 1.
    void SendGameState(QvnNetConnection* connection);
    // Host: a command executed with its checksums goes to every connection on channel 0.
    void BroadcastCommand(const CGameCommand& command);

    void OnConnected(QvnNetConnection* connection) override {}
    void OnDisconnected(QvnNetConnection* connection) override {}
    void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel) override {}

    CSession& GetSession() const { return m_Session; }
    QvnNet& GetNet() const { return *m_Net; }
    const SNetAddress& GetAddress() const { return m_Address; }

    // A command as it travels: the binary script form of its keyword and block. May raise CFileException.
    static void WriteCommand(const CGameCommand& command, CByteBuffer& bytes);
    // The command of a received message, read with the session's name as its sender name; null when the
    // keyword names no command.
    static std::unique_ptr<CGameCommand> ReadCommand(const uint8_t* data, int32_t length, const CString& sessionName);

protected:
    // The session's tick, or 0 when it no longer fits the 16-bit stamp.
    void StampTick(CGameCommand& command) const;

    CSession& m_Session;
    SNetAddress m_Address;
    std::unique_ptr<QvnNet> m_Net;
    CCommandList m_BeforeSyncCommands;
    CCommandList m_AsyncCommands;
    CCommandList m_TickCommands;
};

// The live servers in the order of their construction, each once; the list owns none of them. Servers
// are made and destroyed on the main thread only.
const std::vector<CServer*>& GetServerList();
