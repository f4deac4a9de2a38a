// CServer: validation, stamping and the text round trip of posted commands for the local session.
#include "korvathlib/server/server.h"

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"

CServer::CServer(CSession& session) : m_Session(session)
{
}

CServer::~CServer()
{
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
