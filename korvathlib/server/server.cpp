// CServer: validation, stamping and the text round trip of posted commands for the local session.
#include "korvathlib/server/server.h"

#include <algorithm>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"

namespace {

// Empty before any code runs. At exit it frees its storage and is left empty, so a server destroyed
// later finds nothing to take out.
class CServerList
{
public:
    constexpr CServerList() = default;
    ~CServerList() { std::vector<CServer*>().swap(m_Servers); }

    std::vector<CServer*> m_Servers;
};

constinit CServerList ServerList;

}  // namespace

const std::vector<CServer*>& GetServerList()
{
    return ServerList.m_Servers;
}

CServer::CServer(CSession& session) : m_Session(session)
{
    ServerList.m_Servers.push_back(this);
}

CServer::~CServer()
{
    std::vector<CServer*>& servers = ServerList.m_Servers;
    const auto found = std::find(servers.begin(), servers.end(), this);
    if (found != servers.end())
        servers.erase(found);
    CGameCommand* command = nullptr;
    while (m_Delivered.try_pop(command))
        delete command;
}

void CServer::PostCommand(CGameCommand* posted)
{
    std::unique_ptr<CGameCommand> command(posted);
    if (!command->IsValid())
        return;
    const int32_t tick = m_Session.GetCurrentTick();
    command->SetTickstamp(tick >= 32768 ? 0 : int16_t(tick));
    if (!command->IsTargetAsynchronous())
        command->SetIdentity(m_LastIdentity.fetch_add(1) + 1);

    // Every session executes what a peer would read, never the posted object.
    const CString text = WriteCommandText(*command);
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    CParser parser(new CTextLexer(file, true), m_Session.GetName(), true);
    if (std::unique_ptr<CGameCommand> copy = ReadCommand(parser))
        m_Delivered.push(copy.release());
}

void CServer::Update()
{
    CGameCommand* command = nullptr;
    while (m_Delivered.try_pop(command))
        m_TickCommands.emplace_back(command);
}
