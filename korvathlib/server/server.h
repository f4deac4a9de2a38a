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

// Every live server of the process is in the server list, from its construction to its destruction.
class CServer
{
public:
    // Appends the server to the server list as its last step.
    explicit CServer(CSession& session);
    CServer(const CServer&) = delete;
    CServer& operator=(const CServer&) = delete;
    // Takes the server out of the server list; the servers after it keep their order.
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

// The live servers in the order of their construction, each once; the list owns none of them. Servers
// are made and destroyed on the main thread only.
const std::vector<CServer*>& GetServerList();
