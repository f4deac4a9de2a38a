// CHostServer: stamping, the tick list, the tick message, machine ids of connections and received
// commands.
#include "korvathlib/server/hostserver.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/server/controlmessage.h"
#include "korvathlib/session/session.h"
#include "korvathlib/session/sessiontypes.h"
#include "qvn_core/bytebuffer.h"

CHostServer::CHostServer(CSession& session, const SNetAddress& address) : CServer(session, address)
{
    if (!m_Net->Listen(address))
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Failed to serve on port " << address.port;
}

CHostServer::~CHostServer()
{
    FlushQueue();
}

void CHostServer::PostCommand(CGameCommand* posted)
{
    std::unique_ptr<CGameCommand> command(posted);
    if (command == nullptr)
        return;
    StampTick(*command);
    command->SetSenderMachineId(m_Session.GetMachineId());
    CByteBuffer bytes;
    WriteCommand(*command, bytes);
    if (command->IsTargetAsynchronous()) {
        const uint32_t address = uint32_t(command->GetTargetAddress());
        const uint16_t port = uint16_t(command->GetTargetPort());
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Sending targeted asynchronous command: " << GetCommandKeyword(*command);
        if (QvnNetConnection* connection = m_Net->Find(address, port)) {
            if (!m_Net->Send(connection, bytes.GetData(), bytes.GetLength(), 0))
                LOG_LINE(LOG_MESSAGING_DEBUG)
                    << "FAILED Sending targeted asynchronous command: " << GetCommandKeyword(*command);
        } else {
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << "FAILED Sending targeted asynchronous command because failed to find connection: " << address << ":"
                << port;
        }
        return;
    }
    std::unique_ptr<CGameCommand> duplicate = ReadCommand(bytes.GetData(), bytes.GetLength(), m_Session.GetName());
    if (!duplicate) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Command " << GetCommandKeyword(*command) << " failed to duplicate ";
        return;
    }
    duplicate->SetIdentity(m_NextIdentity.fetch_add(1));
    m_Queue.push(duplicate.release());
}

void CHostServer::Update()
{
    // One at a time: a command another thread posts meanwhile stays queued for the next update.
    CGameCommand* command = nullptr;
    while (m_Queue.try_pop(command))
        m_TickCommands.emplace_back(command);
    Poll();
    if (m_SyncCounter == SyncPeriod) {
        const auto message = MakeControlHeader(CONTROL_TICK, uint32_t(m_Session.GetCurrentTick()));
        m_Net->Send(nullptr, message.data(), int32_t(message.size()), 1);
    }
    m_Session.SetCurrentTick(int32_t(uint32_t(m_Session.GetCurrentTick()) + 1));
    m_SyncCounter = m_SyncCounter == SyncPeriod ? 0 : m_SyncCounter + 1;
}

void CHostServer::Poll()
{
    m_Net->Update();
}

CServer::CCommandList& CHostServer::GetTickCommands()
{
    for (const std::unique_ptr<CGameCommand>& command : m_TickCommands) {
        if (command->GetSenderName() != m_Session.GetName())
            command->SetSenderName(m_Session.GetName());
    }
    return m_TickCommands;
}

uint32_t CHostServer::GetMachineAddress(uint32_t machineId) const
{
    const auto found = m_Machines.find(machineId);
    return found != m_Machines.end() ? found->second.address : 0xFFFFFFFFu;
}

uint16_t CHostServer::GetMachinePort(uint32_t machineId) const
{
    const auto found = m_Machines.find(machineId);
    return found != m_Machines.end() ? found->second.port : 65535;
}

void CHostServer::RaiseNextIdentity(uint32_t value)
{
    uint32_t current = m_NextIdentity.load();
    while (current < value && !m_NextIdentity.compare_exchange_weak(current, value)) {
    }
}

void CHostServer::FlushQueue()
{
    CGameCommand* command = nullptr;
    while (m_Queue.try_pop(command))
        delete command;
}

void CHostServer::OnConnected(QvnNetConnection* connection)
{
    if (connection->id != 0)
        return;
    const uint32_t machineId = m_Session.GetNextMachineId();
    m_Session.AddMachine(machineId);
    m_Session.SetNextMachineId(machineId + 1);
    connection->id = machineId;
    uint32_t address = 0;
    uint16_t port = 0;
    m_Net->GetAddress(*connection, address, port);
    m_Machines[machineId] = {address, port, machineId};
    LOG_LINE(LOG_MESSAGING_DEBUG) << "Machine " << machineId << " connected from " << address << ":" << port;
}

void CHostServer::OnDisconnected(QvnNetConnection* connection)
{
    const uint32_t machineId = connection->id;
    if (machineId == 0)
        return;
    connection->id = 0;
    const auto found = m_Machines.find(machineId);
    if (found != m_Machines.end()) {
        m_Session.AddDepartedConnection(machineId, found->second.address, found->second.port);
        m_Machines.erase(found);
    }
    m_Session.RemoveMachine(machineId);
    m_Session.NotifyListeners(SESSION_EVENT_MACHINE_LEFT);
}

void CHostServer::OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel)
{
    if (connection != nullptr && channel == 0)
        ReceiveCommand(data, length, *connection);
}

void CHostServer::ReceiveCommand(const uint8_t* data, int32_t length, QvnNetConnection& connection)
{
    const int32_t tick = m_Session.GetCurrentTick();
    std::unique_ptr<CGameCommand> command = ReadCommand(data, length, m_Session.GetName());
    if (!command) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "RECEIVED UNKNOWN COMMAND! Sent: -1, Received: " << tick;
        return;
    }
    // The sender is the machine of the connection, whatever the bytes say; its validity depends on it.
    command->SetSenderMachineId(connection.id);
    if (!command->IsValid()) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "RECIEVED INVALID COMMAND! Type: " << command->GetType()
                                      << ", Sent: " << command->GetTickstamp() << ", Received: " << tick;
        return;
    }
    if (connection.id == 0)
        return;
    if (command->IsTargetAsynchronous()) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "RECEIVED ASYNCH COMMAND! Type:" << GetCommandKeyword(*command)
                                      << ", Sent: " << command->GetTickstamp() << ", Received: " << tick;
        m_AsyncCommands.push_back(std::move(command));
        return;
    }
    command->SetIdentity(m_NextIdentity.fetch_add(1));
    LOG_LINE(LOG_MESSAGING_DEBUG) << "RECEIVED AND QUEUED! Type: " << GetCommandKeyword(*command)
                                  << ", Sent: " << command->GetTickstamp() << ", Received: " << tick;
    m_Queue.push(command.release());
}
