// CHostServer: the server of the machine that hosts a multiplayer game. It stamps the commands of its own
// machine and of every client, hands them to its session for execution, and sends each executed command
// to all clients; every 11th update it tells the clients its tick.
#pragma once

#include <atomic>
#include <unordered_map>

#include <tbb/concurrent_queue.h>

#include "korvathlib/server/server.h"

class CHostServer : public CServer
{
public:
    // The host's tick message goes out when the sync counter reaches this (every 11th update).
    static constexpr int32_t SyncPeriod = 10;

    // Serves on the address at once.
    CHostServer(CSession& session, const SNetAddress& address);
    ~CHostServer() override;

    bool Connect() override { return true; }
    // Stamps the tick. A target-asynchronous command goes at once to the connection of its target address
    // and port and is not executed here; any other gets the next identity and this machine as its sender
    // and waits, as a copy read from its bytes, for the next Update.
    void PostCommand(CGameCommand* command) override;
    // Moves the queued commands, one at a time, to the tick list; polls; sends the tick message when due;
    // advances the session's tick.
    void Update() override;
    void Poll() override;
    // Gives every command the session's name as its sender name first.
    CCommandList& GetTickCommands() override;
    uint32_t GetMachineAddress(uint32_t machineId) const override;
    uint16_t GetMachinePort(uint32_t machineId) const override;
    void RaiseNextIdentity(uint32_t value) override;
    // Destroys every command still queued.
    void FlushQueue() override;

    // A connecting machine gets the session's next machine id, which it keeps until it leaves.
    void OnConnected(QvnNetConnection* connection) override;
    void OnDisconnected(QvnNetConnection* connection) override;
    // Channel 0: a command from a client, whose sender is the machine of the connection it came on.
    void OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel) override;

    int32_t GetSyncCounter() const { return m_SyncCounter; }

private:
    struct SMachineRecord
    {
        uint32_t address;
        uint16_t port;
        uint32_t machineId;
    };

    void ReceiveCommand(const uint8_t* data, int32_t length, QvnNetConnection& connection);

    std::unordered_map<uint32_t, SMachineRecord> m_Machines;
    int32_t m_SyncCounter = 0;
    tbb::concurrent_queue<CGameCommand*> m_Queue;
    std::atomic<uint32_t> m_NextIdentity{1};
};
