// CLocalServer: the server of a session that never leaves this machine (single player, the lobby's own
// sessions). A command posted to any local server is delivered, as a parsed copy, to every local server
// of the process.
#pragma once

#include <atomic>

#include <tbb/concurrent_queue.h>

#include "korvathlib/server/server.h"

class CLocalServer : public CServer
{
public:
    explicit CLocalServer(CSession& session);
    ~CLocalServer() override;

    // Puts the session into running (state 4).
    bool Connect() override;
    // Puts the session back into state 0.
    void Disconnect() override;
    // A null command is ignored and an invalid one deleted without a message. Otherwise the command gets
    // the session's tick, the next identity (unless target-asynchronous) and this machine as its sender,
    // and every local server receives a copy read from its bytes.
    void PostCommand(CGameCommand* command) override;
    // Moves the delivered copies, in delivery order, to the tick list; the session's tick advances.
    void Update() override;
    void Poll() override {}
    void FlushQueue() override {}

private:
    void Deliver(std::unique_ptr<CGameCommand> command);

    tbb::concurrent_queue<CGameCommand*> m_Queue;
    std::atomic<int32_t> m_NextIdentity{1};
};
