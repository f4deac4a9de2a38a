// Fuzz target of commands from outside: any bytes, as script text or binary, read into commands through
// the prototypes without a crash (the game-state, session and control commands among them); every command read rewrites
// to the same text, and the valid ones run through a session against a world without harm. The same bytes arrive as a
// message from a peer on the host's and on a client's receive paths, on the command channel and the control channel.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/random.h"
#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/orvelidler/orvelidler.h"
#include "tests/fuzz/fuzzfolder.h"

namespace {

std::unique_ptr<CParser> FuzzParser(const uint8_t* data, size_t size, bool binary)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(data, int32_t(size));
    auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    return std::make_unique<CParser>(lexer, "ingame_session", true);
}

// A host serving nowhere and a client whose connection to a host that never answers is its first one,
// so that received bytes pass the client's check of who sent them.
struct SFuzzWorld
{
    SFuzzWorld()
    {
        // An out-of-sync report writes the random log into the user directory.
        const std::string folder = MakeMountedFuzzFolder("gamecommand");
        CVirtualFileSystem::SetUserDir(folder.c_str());
        RegisterCommandPrototypes();
        SetSyncRandomSeed(1066);
        SetSyncRandomDisabled(1);
        m_Client.GetServer().Connect();
        m_Peer.id = 2;
    }
    CSession m_Session{"InitialSession", "localhost"};
    COrvelIdler m_View{&m_Session};
    CSession m_Host{CGameDescription("HostSession", 0, 0, "", 6, 1, CVersion("", 0), false)};
    CSession m_Client{CGameDescription("ClientSession", 0x0100007F, 1, "", 7, 0, CVersion("", 0), false)};
    QvnNetConnection m_Peer;
};

// The bytes as one message from a peer, on both channels, to the host and to the client in each state in
// which it takes commands differently.
void Receive(SFuzzWorld& world, const uint8_t* data, size_t size)
{
    for (int32_t channel : {0, 1})
        world.m_Host.GetServer().OnReceive(data, int32_t(size), &world.m_Peer, channel);
    world.m_Host.Update();
    CServer& client = world.m_Client.GetServer();
    const auto& connections = client.GetNet().GetConnections();
    QvnNetConnection* host = connections.empty() ? nullptr : connections.front().get();
    for (int32_t state :
         {SESSION_STATE_SETUP, SESSION_STATE_CONNECTED, SESSION_STATE_RECEIVING, SESSION_STATE_RUNNING}) {
        world.m_Client.SetState(state);
        for (int32_t channel : {0, 1})
            client.OnReceive(data, int32_t(size), host, channel);
        world.m_Client.Update();
        client.GetBeforeSyncCommands().clear();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static SFuzzWorld world;
    // Each input starts from the level of no random log, whatever the last one set.
    SetRandomLogLevel(0);
    CRandomLog::Instance().Reset();
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    state.SetInterface(&world.m_View);
    state.AddHumanPlayer(CHumanPlayer("Player", 1));
    state.SetGameRunning(true);
    state.SetDate(Date_867_1_1);

    for (bool binary : {false, true}) {
        auto parser = FuzzParser(data, size, binary);
        for (int32_t statement = 0; statement < 256 && parser->GetLexer().Peek().GetKind() != TOKEN_END; ++statement) {
            std::unique_ptr<CGameCommand> command = ReadCommand(*parser);
            parser->ClearErrors();
            if (!command)
                continue;
            const CString written = WriteCommandText(*command);
            auto again = FuzzParser(reinterpret_cast<const uint8_t*>(written.data()), written.size(), false);
            const std::unique_ptr<CGameCommand> reread = ReadCommand(*again);
            if (!reread || WriteCommandText(*reread) != written)
                std::abort();
            world.m_Session.PostCommand(command.release());
            world.m_Session.Update();
        }
    }
    world.m_Session.Update();
    Receive(world, data, size);
    CCurrentGameState::Destroy();
    return 0;
}
