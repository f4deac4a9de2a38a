// CClientServer: the outgoing queue, its flush, and what the host sends.
#include "korvathlib/server/clientserver.h"

#include <algorithm>
#include <vector>

#include "korvathlib/base/clock.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/server/controlmessage.h"
#include "korvathlib/session/session.h"
#include "korvathlib/session/sessiontypes.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"

CClientServer::CClientServer(CSession& session, const SNetAddress& address)
    : CServer(session, address), m_UpdateClock(CPlatformFactory::Instance().CreateClock())
{
    m_Net->Listen(SNetAddress{});
}

CClientServer::~CClientServer()
{
    CGameCommand* command = nullptr;
    while (m_Outgoing.try_pop(command))
        delete command;
}

bool CClientServer::Connect()
{
    m_HostConnection = m_Net->Connect(m_Address);
    return m_HostConnection != nullptr;
}

void CClientServer::Disconnect()
{
    m_Net->DisconnectAll();
    m_HostConnection = nullptr;
}

QvnNetConnection* CClientServer::GetHostConnection() const
{
    return m_HostConnection;
}

void CClientServer::PostCommand(CGameCommand* posted)
{
    std::unique_ptr<CGameCommand> command(posted);
    if (command == nullptr)
        return;
    command->SetSenderMachineId(m_Session.GetMachineId());
    if (command->IsTargetAsynchronous()) {
        CByteBuffer bytes;
        WriteCommand(*command, bytes);
        QvnNetConnection* host = GetHostConnection();
        if (host == nullptr || !m_Net->Send(host, bytes.GetData(), bytes.GetLength(), 0))
            LOG_LINE(LOG_MESSAGING_DEBUG) << "Failed to post order!";
    } else {
        command->SetIdentity(uint32_t(m_NextIdentity.fetch_add(1)));
        m_Outgoing.push(command.release());
    }
    m_Sent.store(false, std::memory_order_release);
}

void CClientServer::FlushQueue()
{
    std::vector<std::unique_ptr<CGameCommand>> commands;
    CGameCommand* popped = nullptr;
    while (m_Outgoing.try_pop(popped))
        commands.emplace_back(popped);
    const int32_t tick = m_Session.GetCurrentTick();
    if (!commands.empty())
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Sending " << commands.size() << " commands"
                                      << " on tick " << tick;
    for (const std::unique_ptr<CGameCommand>& command : commands)
        StampTick(*command);
    m_LastSentTick = tick;
    m_Sent.store(true, std::memory_order_release);
    std::stable_sort(commands.begin(), commands.end(),
                     [](const auto& a, const auto& b) { return a->GetIdentity() < b->GetIdentity(); });
    for (const std::unique_ptr<CGameCommand>& command : commands) {
        CString status = "OK";
        CByteBuffer bytes;
        try {
            WriteCommand(*command, bytes);
        } catch (const CFileException& exception) {
            status = "FAIL_SERIALIZE: " + exception.GetDescription();
        }
        if (status == "OK") {
            QvnNetConnection* host = GetHostConnection();
            if (host == nullptr || !m_Net->Send(host, bytes.GetData(), bytes.GetLength(), 0))
                status = "FAIL_SEND";
        }
        LOG_LINE(LOG_MESSAGING_DEBUG) << "SENT COMMAND! Type: " << GetCommandKeyword(*command)
                                      << ", Size: " << bytes.GetLength() << ", Status: " << status;
    }
}

void CClientServer::Update()
{
    m_Dropped = false;
    if (m_UpdateClock) {
        const double seconds = m_UpdateClock->GetTime();
        if (seconds > 1.0)
            LOG_LINE(LOG_MESSAGING_DEBUG) << "Long update! " << seconds << " since last update. ";
        m_UpdateClock->Reset();
    }
    FlushQueue();
    Poll();
    if (m_Dropped) {
        m_Session.SetState(SESSION_STATE_REMOVED);
        Disconnect();
    }
    if (m_UpdateClock)
        m_UpdateClock->Start();
}

void CClientServer::Poll()
{
    m_Net->Update();
}

bool CClientServer::HasSentBefore(int32_t tick) const
{
    return m_Sent.load(std::memory_order_acquire) && m_LastSentTick < tick;
}

void CClientServer::OnConnected(QvnNetConnection* connection)
{
    if (connection != GetHostConnection()) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Refused a connection that is not the host's";
        m_Net->Disconnect(connection);
    }
}

void CClientServer::OnDisconnected(QvnNetConnection* connection)
{
    if (connection != m_HostConnection)
        return;
    // The manager frees the connection after this call.
    m_HostConnection = nullptr;
    m_Session.SetServerLost();
}

void CClientServer::OnReceive(const uint8_t* data, int32_t length, QvnNetConnection* connection, int32_t channel)
{
    // Only the host speaks to a client.
    if (connection == nullptr || connection != GetHostConnection())
        return;
    if (channel == 0)
        ReceiveCommand(data, length);
    else if (channel == 1)
        ReceiveControl(data, length);
}

void CClientServer::ReceiveCommand(const uint8_t* data, int32_t length)
{
    std::unique_ptr<CGameCommand> command = ReadCommand(data, length, m_Session.GetName());
    const int32_t state = m_Session.GetState();
    if (state == SESSION_STATE_RUNNING) {
        if (!command) {
            LOG_LINE(LOG_MESSAGING_DEBUG) << "COMMAND RECEIVED UNKNOWN!";
            return;
        }
        CString text = CString("COMMAND RECEIVED! Sync: ") + (command->IsTargetAsynchronous() ? "N" : "Y");
        if (!command->IsTargetAsynchronous())
            text += ", ID: " + std::to_string(command->GetIdentity());
        text += ", Type: " + GetCommandKeyword(*command) + "\n";
        LOG_LINE(LOG_MESSAGING_DEBUG) << text;
        LOG_LINE(LOG_APPLICATION_DEBUG) << text;
        (command->IsTargetAsynchronous() ? m_AsyncCommands : m_TickCommands).push_back(std::move(command));
        return;
    }
    const char* prefix = state == SESSION_STATE_RECEIVING   ? "EARLY COMMAND RECEIVED"
                         : state == SESSION_STATE_CONNECTED ? "COMMAND BEFORE SYNC RECEIVED"
                                                            : "VERY EARLY COMMAND RECEIVED";
    if (!command) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << prefix << " UNKNOWN!";
        return;
    }
    LOG_LINE(LOG_MESSAGING_DEBUG) << prefix << ": " << GetCommandKeyword(*command);
    if (state == SESSION_STATE_RECEIVING && command->IsTargetAsynchronous())
        m_AsyncCommands.push_back(std::move(command));
    else
        m_BeforeSyncCommands.push_back(std::move(command));
}

void CClientServer::ReceiveControl(const uint8_t* data, int32_t length)
{
    SControlHeader header;
    if (!ReadControlHeader(data, length, header))
        return;
    if (header.code == CONTROL_TICK) {
        const int32_t tick = int32_t(header.argument);
        const int32_t current = tick == m_LastTickMessage ? int32_t(uint32_t(m_Session.GetCurrentTick()) + 1) : tick;
        m_Session.SetCurrentTick(current);
        m_LastTickMessage = current;
    }
}
