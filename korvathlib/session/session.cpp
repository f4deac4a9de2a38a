// CSession: posting to the server and the per-frame execution of the tick's commands.
#include "korvathlib/session/session.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/random.h"
#include "korvathlib/server/server.h"

CSession::CSession(const CString& name, const CString& hostName)
    : m_Server(std::make_unique<CServer>(*this)), m_Name(name), m_HostName(hostName)
{
}

CSession::~CSession() = default;

void CSession::PostCommand(CGameCommand* command)
{
    m_Server->PostCommand(command);
}

bool CSession::Update()
{
    m_Server->Update();
    if (m_InExecution) {
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Update within execution. Skipping.";
        return true;
    }
    std::vector<std::unique_ptr<CGameCommand>>& tick = m_Server->GetTickCommands();
    m_WorkList.swap(tick);
    tick.clear();
    std::stable_sort(m_WorkList.begin(), m_WorkList.end(),
                     [](const auto& a, const auto& b) { return a->GetIdentity() < b->GetIdentity(); });
    // Commands posted while these execute are delivered to the server and wait for the next frame.
    for (std::unique_ptr<CGameCommand>& command : m_WorkList) {
        if (command->IsValid()) {
            ExecuteCommand(*command);
        } else {
            LOG_LINE(LOG_MESSAGING_DEBUG)
                << "Attempted to execute invalid order with stamp " << uint16_t(command->GetTickstamp());
        }
    }
    m_WorkList.clear();
    return true;
}

void CSession::ExecuteCommand(CGameCommand& command)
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
    } catch (...) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Command Caused Crash!" << WriteCommandText(command).c_str();
        throw;
    }
}
