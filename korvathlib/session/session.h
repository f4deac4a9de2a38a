// CSession: where commands become changes of the world. Every change is posted here; each frame Update
// executes the commands of the tick in identity order, so every peer runs the same commands in the same
// order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CGameCommand;
class CServer;

class CSession
{
public:
    // A single-player session: a local server, running at once, host of its game.
    CSession(const CString& name, const CString& hostName);
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;
    ~CSession();

    // Takes ownership and hands the command to the server, which validates, stamps and delivers it.
    void PostCommand(CGameCommand* command);
    // Once per frame: executes the commands delivered since the last frame in ascending identity order
    // (equal identities in arrival order). A command whose IsValid fails is skipped with a log line. The
    // synchronised random generator is unlocked exactly while a command's Execute runs. A call from
    // inside Execute executes nothing. An exception from Execute is logged with the command's text and
    // passed on.
    bool Update();

    // Whether this machine stamps the commands of its game.
    bool IsHost() const { return m_Host; }
    uint32_t GetMachineId() const { return m_MachineId; }
    const CString& GetName() const { return m_Name; }
    const CString& GetHostName() const { return m_HostName; }
    // The tick written into new commands as their tickstamp.
    int32_t GetCurrentTick() const { return m_CurrentTick; }
    bool IsInExecution() const { return m_InExecution; }

private:
    void ExecuteCommand(CGameCommand& command);

    std::unique_ptr<CServer> m_Server;
    CString m_Name;
    CString m_HostName;
    int32_t m_CurrentTick = 0;
    uint32_t m_MachineId = 1;
    bool m_Host = true;
    bool m_InExecution = false;
    std::vector<std::unique_ptr<CGameCommand>> m_WorkList;
};
