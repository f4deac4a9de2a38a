// CClientServer: the server of a machine that joins a multiplayer game. It sends the commands posted here
// to the host, which stamps them and sends them back in its order with its identities; it takes commands
// only from its connection to the host.
#pragma once

#include <atomic>
#include <memory>

#include <tbb/concurrent_queue.h>

#include "korvathlib/server/server.h"

class CClock;

class CClientServer : public CServer
{
public:
    // address: the host. Starts the connection manager without an address of its own.
    CClientServer(CSession& session, const SNetAddress& address);
    ~CClientServer() override;

    // Opens the connection to the host, the only one whose messages count; true when the connection
    // manager made one.
    bool Connect() override;
    // Closes every connection.
    void Disconnect() override;
    // A target-asynchronous command goes at once to the host ("Failed to post order!" when it cannot);
    // any other gets the next identity and waits for the next flush.
    void PostCommand(CGameCommand* command) override;
    // Flushes the queue, polls, and when the host dropped this machine puts the session into state 8.
    void Update() override;
    void Poll() override;
    // Sends the queued commands, stamped with the session's tick, in ascending identity.
    void FlushQueue() override;
    bool HasSentBefore(int32_t tick) const override;
    uint32_t GetHostAddress() const override { return m_Address.address; }

    // Only the connection to the host stays; any other peer is sent away.
    void OnConnected(QvnNetConnection* connection) override;
    void OnDisconnected(QvnNetConnection* connection) override;
    // Channel 0: commands from the host, by session state; channel 1: the tick message.
    void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel) override;

    // Set by the host's message that removes this machine.
    void SetDropped() { m_Dropped = true; }

private:
    QvnNetConnection* GetHostConnection() const;
    void ReceiveCommand(const uint8_t* data, int32_t length);
    void ReceiveControl(const uint8_t* data, int32_t length);

    tbb::concurrent_queue<CGameCommand*> m_Outgoing;
    std::atomic<int32_t> m_NextIdentity{1};
    int32_t m_LastSentTick = 0;
    std::atomic<bool> m_Sent{true};
    // The argument of the last tick message applied.
    int32_t m_LastTickMessage = 0;
    std::unique_ptr<CClock> m_UpdateClock;
    bool m_Dropped = false;
    // Null until Connect and after the host's connection ended.
    QvnNetConnection* m_HostConnection = nullptr;
};
