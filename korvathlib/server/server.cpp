// CServer: the server list, the wire form of commands, and what every kind of server shares.
#include "korvathlib/server/server.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/server/controlmessage.h"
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

// The key of the command log sent to a joining machine.
constexpr int32_t KEYWORD_COMMANDLIST = KW_commandlist;

}  // namespace

const std::vector<CServer*>& GetServerList()
{
    return ServerList.m_Servers;
}

CServer::CServer(CSession& session, const SNetAddress& address)
    : m_Session(session), m_Address(address), m_Net(QvnNet::Create(this))
{
    ServerList.m_Servers.push_back(this);
}

CServer::~CServer()
{
    m_Net->DisconnectAll();
    std::vector<CServer*>& servers = ServerList.m_Servers;
    const auto found = std::find(servers.begin(), servers.end(), this);
    if (found != servers.end())
        servers.erase(found);
}

bool CServer::SendRaw(const void* bytes, int32_t length, QvnNetConnection* connection)
{
    return m_Net->Send(connection, bytes, length, 1);
}

void CServer::ClearCommandLists()
{
    m_TickCommands.clear();
}

void CServer::SendGameState(QvnNetConnection* connection)
{
    CByteBuffer message;
    const auto header = MakeControlHeader(CONTROL_GAME_STATE, 0);
    message.Append(header.data(), int32_t(header.size()));
    const CSession::CCommandLog& log = m_Session.GetCommandLog();
    if (!log.empty()) {
        CMemoryFile file(&message, true, FILE_MODE_BINARY, false);
        file.SeekToEnd();
        CScriptWriter writer(&file, false);
        writer.WriteKey(KEYWORD_COMMANDLIST);
        writer.BeginBlock(true);
        for (const std::unique_ptr<CGameCommand>& command : log) {
            writer.WriteKey(command->GetType());
            command->Write(writer);
        }
        writer.EndBlock(true);
    }
    if (!m_Net->Send(connection, message.GetData(), message.GetLength(), 1)) {
        uint32_t address = 0;
        uint16_t port = 0;
        if (connection != nullptr)
            m_Net->GetAddress(*connection, address, port);
        LOG_LINE(LOG_MESSAGING_DEBUG) << "Failed to send gamestate to " << address << " " << port;
    }
}

void CServer::BroadcastCommand(const CGameCommand& command)
{
    CByteBuffer bytes;
    WriteCommand(command, bytes);
    m_Net->Send(nullptr, bytes.GetData(), bytes.GetLength(), 0);
}

void CServer::WriteCommand(const CGameCommand& command, CByteBuffer& bytes)
{
    CMemoryFile file(&bytes, true, FILE_MODE_BINARY, false);
    file.SeekToEnd();
    CScriptWriter writer(&file, false);
    writer.WriteKey(command.GetType());
    command.Write(writer);
}

std::unique_ptr<CGameCommand> CServer::ReadCommand(const uint8_t* data, int32_t length, const CString& sessionName)
{
    if (data == nullptr || length <= 0)
        return nullptr;
    // The block is only read: the memory file never writes through the pointer.
    auto* file = new CMemoryFile(const_cast<uint8_t*>(data), length, false, FILE_MODE_BINARY);
    CParser parser(new CBinaryLexer(file, true), sessionName, true);
    return ::ReadCommand(parser);
}

void CServer::StampTick(CGameCommand& command) const
{
    const int32_t tick = m_Session.GetCurrentTick();
    command.SetTickstamp(tick >= 32768 || tick < 0 ? 0 : int16_t(tick));
}
