// CSession: set-up, posting, the per-frame execution of the tick's and the asynchronous commands with
// their checksum checks, the synch of a joining machine and the machine bookkeeping.
#include "korvathlib/session/session.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "korvathlib/server/clientserver.h"
#include "korvathlib/server/controlmessage.h"
#include "korvathlib/server/hostserver.h"
#include "korvathlib/server/localhostcache.h"
#include "korvathlib/server/localserver.h"
#include "qvn_core/bytebuffer.h"

namespace {

constexpr int32_t KEYWORD_PASSWORD = KW_password;

// Per-command lines are written from this network debug level on (the networkdebug= option).
constexpr int32_t NetworkDebugLevel = 2;

bool IsNetworkDebug()
{
    return GetRandomLogLevel() >= NetworkDebugLevel;
}

// The lines the session writes on both network channels.
void LogOnBothChannels(const CString& text)
{
    LOG_LINE(LOG_MESSAGING_DEBUG) << text;
    LOG_LINE(LOG_APPLICATION_DEBUG) << text;
}

}  // namespace

CSession::CSession(const CString& name, const CString& hostName, const CVersion& version)
    : m_HostName(hostName), m_LocalVersion(version)
{
    // A name that resolves neither as a host name nor as a dotted address leaves the address 0.
    uint32_t address = 0;
    if (hostName != "localhost")
        QuerySystemAddress(hostName, address);
    m_GameDescription =
        CGameDescription("", address, m_Port, "Default Game", 0, SESSION_ROLE_LOCAL, CVersion("", 0), false);
    auto server = std::make_unique<CLocalServer>(*this);
    m_State = SESSION_STATE_RUNNING;
    Setup(name, std::move(server), SESSION_ROLE_LOCAL, SESSION_MODE_NO_CHECKSUMS);
}

CSession::CSession(const CGameDescription& description)
    : m_Port(description.GetPort()), m_GameDescription(description), m_LocalVersion(description.GetVersion())
{
    // Every session needs a server: a description of another kind is refused before anything is made.
    const int32_t role = description.GetBasicType();
    if (role != SESSION_ROLE_CLIENT && role != SESSION_ROLE_HOST && role != SESSION_ROLE_LOCAL) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Refused a session of basic type " << role << " for \""
                                    << description.GetSessionName() << "\"" << std::endl;
        throw std::invalid_argument("session basic type " + std::to_string(role));
    }
    const SNetAddress address{description.GetAddress(), description.GetPort(), 0};
    std::unique_ptr<CServer> server;
    if (role == SESSION_ROLE_CLIENT) {
        server = std::make_unique<CClientServer>(*this, address);
    } else if (role == SESSION_ROLE_HOST) {
        server = std::make_unique<CHostServer>(*this, address);
        m_State = SESSION_STATE_RUNNING;
    } else {
        server = std::make_unique<CLocalServer>(*this);
        m_State = SESSION_STATE_RUNNING;
    }
    Setup(description.GetSessionName(), std::move(server), role, description.GetType());
}

void CSession::Setup(const CString& name, std::unique_ptr<CServer> server, int32_t role, uint8_t mode)
{
    m_InExecution = false;
    m_ServerLost = false;
    m_Server = std::move(server);
    m_State = SESSION_STATE_SETUP;
    m_CurrentTick = 0;
    m_Host = role == SESSION_ROLE_HOST || role == SESSION_ROLE_LOCAL;
    m_Mode = mode;
    m_Name = name;
    m_MachineId = HOST_MACHINE_ID;
    m_NextMachineId = HOST_MACHINE_ID + 1;
    if (role == SESSION_ROLE_LOCAL) {
        m_State = SESSION_STATE_RUNNING;
    } else if (role == SESSION_ROLE_HOST) {
        m_State = SESSION_STATE_RUNNING;
        m_ConnectedMachines.push_back(m_MachineId);
        NotifyListeners(SESSION_EVENT_RUNNING);
    }
    if (!IsIdSystemInitialised())
        InitIdSystem(0, 0);
    RegisterSession(m_Name, this);
    if (m_Host)
        NotifyListeners(SESSION_EVENT_RUNNING);
}

CSession::~CSession()
{
    m_Server.reset();
    if (!m_Name.empty())
        UnregisterSession(m_Name, this);
    m_WorkList.clear();
    m_CommandLog.clear();
}

void CSession::NotifyListeners(int32_t event)
{
    m_Listeners.Dispatch([event](CSessionListener& listener) { listener.OnSessionEvent(event); });
}

void CSession::PostCommand(CGameCommand* posted)
{
    std::unique_ptr<CGameCommand> command(posted);
    if (command == nullptr)
        return;
    if (m_Host || !m_CommandFilter || command->IsAllowedWhileJoining())
        m_Server->PostCommand(command.release());
}

void CSession::HandleServerLost()
{
    if (!m_ServerLost)
        return;
    m_ServerLost = false;
    NotifyListeners(SESSION_EVENT_HOST_LOST);
    NotifyListeners(SESSION_EVENT_CANNOT_CONTINUE);
}

bool CSession::Update()
{
    HandleServerLost();
    if (m_State == SESSION_STATE_NOT_ACCEPTED) {
        NotifyListeners(SESSION_EVENT_NOT_ACCEPTED);
        return false;
    }
    if (m_State == SESSION_STATE_RUNNING) {
        m_Server->Update();
        if (m_InExecution) {
            // The pending tick's command-log commands are recorded now, so a joining machine gets them.
            for (const std::unique_ptr<CGameCommand>& command : m_Server->GetTickCommands()) {
                if (command->IsCommandLogCommand() && !command->IsLogged())
                    AppendToCommandLog(*command, CString());
            }
            LogOnBothChannels("Update within execution. Skipping.");
            return true;
        }
        RunTick();
        RunAsyncPass(true);
        return true;
    }
    m_Server->Update();
    if (m_InExecution) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Update within execution. Skipping.";
        return true;
    }
    if (m_State == SESSION_STATE_RECEIVING)
        RunAsyncPass(false);
    return true;
}

void CSession::RunTick()
{
    CServer::CCommandList& tick = m_Server->GetTickCommands();
    m_WorkList.clear();
    m_WorkList.swap(tick);
    std::stable_sort(m_WorkList.begin(), m_WorkList.end(),
                     [](const auto& a, const auto& b) { return a->GetIdentity() < b->GetIdentity(); });
    const bool debug = IsNetworkDebug();
    if (debug)
        LogOnBothChannels("PROCESSING COMMANDS: " + std::to_string(m_WorkList.size()));
    // Commands posted while these execute are delivered to the server and wait for the next frame.
    for (std::unique_ptr<CGameCommand>& entry : m_WorkList) {
        CGameCommand& command = *entry;
        const bool valid = command.IsValid();
        const bool checked = valid && !command.IsCommandLogCommand() && !command.IsExemptFromChecksums();
        if (checked)
            CheckChecksums(command, true);
        if (valid) {
            if (IsHostMode()) {
                const std::unique_ptr<CGameCommand> clone(command.Clone(CString()));
                ExecuteCommand(*clone);
            } else {
                ExecuteCommand(command);
            }
        }
        if (checked)
            CheckChecksums(command, false);
        if (valid && IsHostMode())
            m_Server->BroadcastCommand(command);
        if (valid && command.IsCommandLogCommand() && !command.IsLogged())
            AppendToCommandLog(command, m_Name);
        if (debug && IsChecksumMode()) {
            CString line = "HANDLED COMMAND! ID: " + std::to_string(command.GetIdentity());
            line += valid ? ", Valid: Y" : ", Valid: N";
            line += ", Type: " + GetCommandKeyword(command);
            const CString description = command.GetDescription();
            if (!description.empty())
                line += ", Extra: " + description;
            LOG_LINE(LOG_MESSAGING_DEBUG) << line;
        }
        if (!valid && debug)
            LOG_LINE(LOG_MESSAGING_DEBUG) << "Failed running command: " << WriteCommandText(command);
    }
    m_WorkList.clear();
}

void CSession::CheckChecksums(CGameCommand& command, bool pre)
{
    std::vector<uint32_t> local;
    if (IsChecksumMode() && m_ChecksumProducer)
        m_ChecksumProducer(local, command.GetType(), 0);
    std::vector<uint32_t>& carried = pre ? command.GetPreExecutionChecksums() : command.GetPostExecutionChecksums();
    if (m_Mode == SESSION_MODE_CLIENT) {
        if (pre && command.GetPreExecutionChecksums().empty())
            LOG_LINE(LOG_MESSAGING_DEBUG) << "NO PRE EXECUTION CHECKSUMS WITH COMMAND!\n";
        if (pre && command.GetPostExecutionChecksums().empty())
            LOG_LINE(LOG_MESSAGING_DEBUG) << "NO POST EXECUTION CHECKSUMS WITH COMMAND!\n";
        if (m_ChecksumComparer && m_ChecksumComparer(carried, local)) {
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << (pre ? "OOS detected before command execution of: " : "OOS detected after command execution of: ")
                << WriteCommandText(command);
        }
    } else if (IsHostMode()) {
        carried = std::move(local);
    }
}

bool CSession::ExecuteCommand(CGameCommand& command)
{
    // Keeps the flags right when Execute throws.
    struct SExecution
    {
        CSession& session;
        CSyncRandomLock unlocked{false};
        explicit SExecution(CSession& owner) : session(owner) { session.m_InExecution = true; }
        ~SExecution() { session.m_InExecution = false; }
    };
    try {
        SExecution execution(*this);
        command.Execute();
        return true;
    } catch (...) {
        // A command from a peer must not end the game: it is reported and play goes on.
        LOG_LINE(LOG_KORVATH_ERROR) << "Command Caused Crash!" << WriteCommandText(command);
        return false;
    }
}

void CSession::RunAsyncPass(bool inTick)
{
    if (!inTick)
        HandleServerLost();
    CServer::CCommandList commands;
    commands.swap(m_Server->GetAsyncCommands());
    for (std::unique_ptr<CGameCommand>& command : commands) {
        const uint32_t identity = command->GetIdentity();
        if (identity != 0 && std::find(m_ExecutedIdentities.begin(), m_ExecutedIdentities.end(), identity) !=
                                 m_ExecutedIdentities.end()) {
            LOG_LINE(LOG_MESSAGING_DEBUG) << "Command double! Skipping.";
            continue;
        }
        if (!command->IsValid()) {
            const CString text =
                "Attempted to execute invalid order with stamp " + std::to_string(uint16_t(command->GetTickstamp()));
            if (inTick)
                LogOnBothChannels(text);
            else
                LOG_LINE(LOG_MESSAGING_DEBUG) << text;
            continue;
        }
        ExecuteCommand(*command);
        m_ExecutedIdentities.push_back(identity);
        if (int32_t(m_ExecutedIdentities.size()) > ExecutedIdentityCap)
            m_ExecutedIdentities.pop_front();
    }
}

void CSession::AppendToCommandLog(CGameCommand& command, const CString& senderName)
{
    command.SetLogged(true);
    m_CommandLog.emplace_back(command.Clone(senderName));
}

void CSession::ProcessSynchRequest()
{
    CSyncRandomLock unlocked(false);
    if (m_InExecution)
        return;
    LOG_LINE(LOG_MESSAGING_DEBUG) << "REQUESTING SYNCH";
    if (m_State != SESSION_STATE_RECEIVING)
        return;
    if (!m_SynchData) {
        SetState(SESSION_STATE_RUNNING);
        Update();
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Connected with previously empty gamestate";
        return;
    }
    {
        auto* file = new CMemoryFile(m_SynchData->GetData(), m_SynchData->GetLength(), false, FILE_MODE_BINARY);
        CParser parser(new CBinaryLexer(file, true), m_Name, true);
        parser.ReadAssignment();
        // Every statement consumes at least its key, so the walk ends with the input.
        for (;;) {
            const int32_t next = parser.GetLexer().Peek().GetKind();
            if (next == TOKEN_CLOSE_BRACE || next == TOKEN_END)
                break;
            if (std::unique_ptr<CGameCommand> command = ::ReadCommand(parser))
                m_CommandLog.push_back(std::move(command));
        }
    }
    LOG_LINE(LOG_MESSAGING_DEBUG) << "Executing " << m_CommandLog.size() << " commands.";
    Update();

    uint32_t last = 0;
    int32_t count = 0;
    // Update may append to the log while the replay runs: walk by index over what is there now.
    const size_t logged = m_CommandLog.size();
    for (size_t i = 0; i < logged; ++i) {
        CGameCommand& command = *m_CommandLog[i];
        const uint32_t identity = command.GetIdentity();
        if (identity <= m_LastCommandLogIdentity) {
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << "SKIPPING COMMANDLOG COMMAND: " << GetCommandKeyword(command) << ", ID: " << identity;
            continue;
        }
        m_LastCommandLogIdentity = std::max(identity, last);
        LOG_LINE(LOG_MESSAGING_DEBUG) << "EXECUTING COMMANDLOG COMMAND: " << GetCommandKeyword(command)
                                      << ", ID: " << identity;
        ++count;
        if (identity <= last)
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << "COMMANDLOG OUT OF ORDER! LastIdentity: " << last << ", CommandIdentity: " << identity;
        last = identity;
        ExecuteCommand(command);
        if (count % 5 == 0)
            Update();
    }

    CServer::CCommandList early;
    early.swap(m_Server->GetBeforeSyncCommands());
    for (const std::unique_ptr<CGameCommand>& command : early) {
        const uint32_t identity = command->GetIdentity();
        LOG_LINE(LOG_MESSAGING_DEBUG) << "EXECUTING BEFORE SYNC COMMAND COMMAND: " << GetCommandKeyword(*command)
                                      << ", ID: " << identity;
        if (identity <= last) {
            const bool covered = std::any_of(m_CommandLog.begin(), m_CommandLog.end(), [identity](const auto& entry) {
                return entry->GetIdentity() == identity;
            });
            if (covered)
                continue;
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << "COMMANDS BEFORE SYNC OUT OF ORDER! LastIdentity: " << last << ", CommandIdentity: " << identity;
        }
        if (command->IsValid())
            ExecuteCommand(*command);
        else
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << "Atempted to execute invalid order with stamp " << uint16_t(command->GetTickstamp());
    }
    for (std::unique_ptr<CGameCommand>& command : early)
        m_CommandLog.push_back(std::move(command));

    if (m_State != SESSION_STATE_RUNNING)
        SetState(SESSION_STATE_RUNNING);
    Update();
    LOG_LINE(LOG_MESSAGING_DEBUG) << "REQUESTING SYNCHED";
}

void CSession::SetState(int32_t state)
{
    const int32_t previous = m_State;
    m_State = state;
    if (state == SESSION_STATE_RUNNING && previous != state)
        NotifyListeners(SESSION_EVENT_RUNNING);
    else if (state == SESSION_STATE_RECEIVING && previous != state)
        NotifyListeners(SESSION_EVENT_RECEIVING);
    else if (state == SESSION_STATE_REMOVED || state == SESSION_STATE_BANNED)
        NotifyListeners(SESSION_EVENT_REMOVED);
    else if (state == SESSION_STATE_PASSWORD_ASKED)
        NotifyListeners(SESSION_EVENT_PASSWORD_ASKED);
}

void CSession::SetMachineId(uint32_t machineId)
{
    m_MachineId = machineId;
    LOG_LINE(LOG_MESSAGING_DEBUG) << "Machine id " << machineId << " assigned";
}

void CSession::AddMachine(uint32_t machineId)
{
    m_ConnectedMachines.push_back(machineId);
}

uint32_t CSession::RemoveMachine(uint32_t machineId)
{
    const size_t removed = std::erase(m_ConnectedMachines, machineId);
    m_LeftMachines.insert(m_LeftMachines.end(), removed, machineId);
    return m_ConnectedMachines.empty() ? 0 : m_ConnectedMachines.front();
}

std::vector<uint32_t> CSession::TakeLeftMachines()
{
    std::vector<uint32_t> left;
    left.swap(m_LeftMachines);
    return left;
}

void CSession::BanMachine(uint32_t machineId)
{
    const uint32_t address = m_Server->GetMachineAddress(machineId);
    if (address != 0xFFFFFFFFu)
        m_BanList.push_back(address);
}

void CSession::AddDepartedConnection(uint32_t machineId, uint32_t address, uint16_t port)
{
    m_DepartedConnections.push_back({machineId, address, port});
}

void CSession::AddApplicationMessage(std::unique_ptr<CByteBuffer> buffer)
{
    m_ApplicationMessages.push_back(std::move(buffer));
    m_Listeners.Dispatch([](CSessionListener& listener) { listener.OnApplicationMessage(); });
}

void CSession::SendPassword(const CString& password)
{
    CByteBuffer message;
    const auto header = MakeControlHeader(CONTROL_PASSWORD, 0);
    message.Append(header.data(), int32_t(header.size()));
    {
        CMemoryFile file(&message, true, FILE_MODE_BINARY, false);
        file.SeekToEnd();
        CScriptWriter writer(&file, false);
        writer.WriteKey(KEYWORD_PASSWORD);
        writer.WriteString(password);
    }
    m_Server->SendRaw(message.GetData(), message.GetLength(), nullptr);
}

void CSession::TakeOverCommandLog(CSession& other)
{
    m_CommandLog = std::move(other.m_CommandLog);
    other.m_CommandLog.clear();
    for (const std::unique_ptr<CGameCommand>& command : m_CommandLog)
        m_Server->RaiseNextIdentity(command->GetIdentity() + 1);
}

void CSession::SetSynchData(std::unique_ptr<CByteBuffer> data)
{
    m_SynchData = std::move(data);
}
