// Command path benchmark: commands posted to a single-player session go through its local server
// (stamped, written in the binary form, read back through the order factory) and are executed in the
// next frame; reported as commands per second (items_per_second).
#include <benchmark/benchmark.h>

#include <memory>

#include "korvathlib/order/gamecommand.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "korvathlib/server/server.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"

namespace {

// A command of the usual size: two numbers of its own besides the envelope.
class CBenchCommand : public CGameCommand
{
public:
    static constexpr int32_t Keyword = 10466;
    static constexpr int32_t KEYWORD_VALUE = 10274;
    static constexpr int32_t KEYWORD_ID = 11;

    CBenchCommand(int32_t value = 0) : CGameCommand(Keyword), m_Value(value) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        CGameCommand::WriteMembers(writer);
        writer.WriteInt(KEYWORD_VALUE, m_Value);
        writer.WriteInt(KEYWORD_ID, m_Target);
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KEYWORD_VALUE)
            parser.ReadInt(m_Value);
        else if (key == KEYWORD_ID)
            parser.ReadInt(m_Target);
        else
            return CGameCommand::ReadMember(parser, key);
        return parser.SkipValue();
    }
    void Execute() override { Sum() += m_Value; }
    CGameCommand* Clone(const CString& senderName) const override
    {
        auto* clone = new CBenchCommand(*this);
        clone->SetSenderName(senderName);
        return clone;
    }
    bool IsValid() override { return m_Value >= 0; }

    static int64_t& Sum()
    {
        static int64_t sum = 0;
        return sum;
    }

private:
    int32_t m_Value;
    int32_t m_Target = 123456;
};

// Frames of a single-player game, each executing the commands posted in the frame before.
void BM_LocalServerCommands(benchmark::State& state)
{
    ClearCommandPrototypes();
    RegisterCommandPrototype(std::make_unique<CBenchCommand>());
    SetSyncRandomDisabled(1);
    const int32_t perFrame = int32_t(state.range(0));
    {
        CSession session("InitialSession", "localhost");
        for (auto _ : state) {
            for (int32_t i = 0; i < perFrame; ++i)
                session.PostCommand(new CBenchCommand(i));
            session.Update();
        }
        benchmark::DoNotOptimize(CBenchCommand::Sum());
    }
    state.SetItemsProcessed(state.iterations() * perFrame);
    ClearCommandPrototypes();
}
BENCHMARK(BM_LocalServerCommands)->Arg(1)->Arg(64)->Arg(1024);

// The wire form alone: one command written in the binary form and read back.
void BM_CommandWireRoundTrip(benchmark::State& state)
{
    ClearCommandPrototypes();
    RegisterCommandPrototype(std::make_unique<CBenchCommand>());
    CBenchCommand command(7);
    command.SetIdentity(99);
    command.SetTickstamp(12);
    for (auto _ : state) {
        CByteBuffer bytes;
        CServer::WriteCommand(command, bytes);
        benchmark::DoNotOptimize(CServer::ReadCommand(bytes.GetData(), bytes.GetLength(), "InitialSession"));
    }
    state.SetItemsProcessed(state.iterations());
    ClearCommandPrototypes();
}
BENCHMARK(BM_CommandWireRoundTrip);

}  // namespace
