// History replay benchmark: a generated history of 100,000 character entries (2,000 characters with 50
// dated name changes each, spread over four centuries) replayed forwards to its last date and back.
//
//   history_bench [RUNS]
//
// Prints "BENCH history <entries> <seconds> <entries per second>" for each run, counting both passes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"

namespace {

constexpr int32_t Characters = 2000;
constexpr int32_t EntriesPerCharacter = 50;

std::string MakeHistory()
{
    std::string text;
    for (int32_t id = 1; id <= Characters; ++id) {
        text += std::to_string(id) + " = {\n";
        for (int32_t entry = 0; entry < EntriesPerCharacter; ++entry) {
            const int32_t year = 800 + (id * 7 + entry * 8) % 400;
            text += "\t" + std::to_string(year) + "." + std::to_string(1 + entry % 12) + ".1 = { name = N" +
                    std::to_string(entry) + " }\n";
        }
        text += "}\n";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::atoi(argv[1]) : 3;
    InitIdSystem(0, 0);
    CCurrentGameState::Create().Init();
    const std::string text = MakeHistory();
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    CParser parser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
    CHistory& history = CHistory::AccessInstance();
    history.ReadHistoricalCharacters(parser);
    history.FlattenEntries();
    history.SortEntries();
    const int32_t entries = history.GetEntryCount();
    CDate last = Date_1_1_1;
    last.Parse("1200.1.1");
    for (int32_t run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        history.ExecuteHistory(Date_Minus1_1_1, last);
        history.ExecuteHistory(last, Date_Minus1_1_1);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("BENCH history %d %.6f %.0f\n", entries, seconds, 2.0 * entries / seconds);
    }
    CHistory::Destroy();
    CCurrentGameState::Destroy();
    return 0;
}
