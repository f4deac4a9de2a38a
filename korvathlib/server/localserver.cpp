// CLocalServer: posting loops back through the bytes to every local server of the process.
#include "korvathlib/server/localserver.h"

#include "korvathlib/order/gamecommand.h"
#include "korvathlib/session/session.h"
#include "korvathlib/session/sessiontypes.h"
#include "qvn_core/bytebuffer.h"

CLocalServer::CLocalServer(CSession& session) : CServer(session, SNetAddress{})
{
}

CLocalServer::~CLocalServer()
{
    CGameCommand* command = nullptr;
    while (m_Queue.try_pop(command))
        delete command;
}

bool CLocalServer::Connect()
{
    m_Session.SetState(SESSION_STATE_RUNNING);
    return true;
}

void CLocalServer::Disconnect()
{
    m_Session.SetState(SESSION_STATE_SETUP);
}

void CLocalServer::PostCommand(CGameCommand* posted)
{
    std::unique_ptr<CGameCommand> command(posted);
    if (command == nullptr)
        return;
    // Validity may depend on who sends the command.
    command->SetSenderMachineId(m_Session.GetMachineId());
    if (!command->IsValid())
        return;
    StampTick(*command);
    if (!command->IsTargetAsynchronous())
        command->SetIdentity(uint32_t(m_NextIdentity.fetch_add(1)));

    // Every session executes what a peer would read, never the posted object.
    CByteBuffer bytes;
    WriteCommand(*command, bytes);
    for (CServer* server : GetServerList()) {
        if (auto* local = dynamic_cast<CLocalServer*>(server)) {
            std::unique_ptr<CGameCommand> copy =
                ReadCommand(bytes.GetData(), bytes.GetLength(), local->GetSession().GetName());
            if (copy)
                local->Deliver(std::move(copy));
        }
    }
}

void CLocalServer::Deliver(std::unique_ptr<CGameCommand> command)
{
    m_Queue.push(command.release());
}

void CLocalServer::Update()
{
    // The copies were read through this session, so they already carry its name as their sender name.
    CGameCommand* command = nullptr;
    while (m_Queue.try_pop(command))
        m_TickCommands.emplace_back(command);
    m_Session.SetCurrentTick(int32_t(uint32_t(m_Session.GetCurrentTick()) + 1));
}
