// Fuzz target of commands from outside: any bytes, as script text or binary, read into commands through
// the prototypes without a crash; every command read rewrites to the same text, and the valid ones run
// through a session against a world without harm.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/orvelidler/orvelidler.h"

namespace {

std::unique_ptr<CParser> FuzzParser(const uint8_t* data, size_t size, bool binary)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(data, int32_t(size));
    auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    return std::make_unique<CParser>(lexer, "ingame_session", true);
}

struct SFuzzWorld
{
    SFuzzWorld()
    {
        RegisterCommandPrototypes();
        SetSyncRandomSeed(1066);
        SetSyncRandomDisabled(1);
    }
    CSession m_Session{"InitialSession", "localhost"};
    COrvelIdler m_View{&m_Session};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    static SFuzzWorld world;
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    state.SetInterface(&world.m_View);
    state.AddHumanPlayer(std::make_unique<CHumanPlayer>("Player", 1));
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
    CCurrentGameState::Destroy();
    return 0;
}
