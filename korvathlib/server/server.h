// CServer: the command server of a session; here the local server of a single-player game, which stamps
// each posted command and loops a parsed copy of it straight back to its session.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <tbb/concurrent_queue.h>

class CGameCommand;
class CSession;

class CServer
{
public:
    explicit CServer(CSession& session);
    CServer(const CServer&) = delete;
    CServer& operator=(const CServer&) = delete;
    ~CServer();

    // Takes ownership. A command whose IsValid fails is deleted without a message; otherwise it gets the
    // session's tick as its tickstamp (0 from 32768 on) and, unless target-asynchronous, the next
    // identity, is written as script text, and a copy parsed from that text through the order factory
    // waits for the next Update. The posted object itself is deleted. Safe for concurrent callers.
    void PostCommand(CGameCommand* command);
    // Moves the copies delivered since the last call, in the order they were posted, to the tick list.
    void Update();
    // The commands of this tick; the session takes them out.
    std::vector<std::unique_ptr<CGameCommand>>& GetTickCommands() { return m_TickCommands; }

private:
    CSession& m_Session;
    std::atomic<uint32_t> m_LastIdentity{0};
    tbb::concurrent_queue<CGameCommand*> m_Delivered;
    std::vector<std::unique_ptr<CGameCommand>> m_TickCommands;
};
