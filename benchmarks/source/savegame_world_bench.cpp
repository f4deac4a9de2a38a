// Whole-world save benchmark: a generated world of 20,000 characters (every twentieth a count holding the
// county and barony of one of 1,000 generated provinces, the others at the counts' courts, in 200 houses,
// each with three opinion records and a relation to its neighbour) saved by the world state as text, in
// binary and zipped, and each of those saves loaded back into the world state as the game loads a save
// file: the whole load from a file in memory, the clearing of the world before it and the repairs after
// it included. Each benchmark reports the time per save or load, the save's bytes per second and its size
// in MB; a load also reports the characters it brought back.
//
// What a load's time is spent on: the same save bytes lexed alone (every token, taken in the lexer's
// batches) and lexed and parsed alone (read by the save reader into a walk that consumes every statement
// and builds no record), the zipped form inflated first in both; and the clearing of a loaded world that
// starts every load. A load's time less the parse's is the building of the world's records.
//
//   savegame_world_bench [google benchmark options]
//
// The world is built once by SaveWorld; the saves the loads read are written from it once, before the first
// load replaces it with the loaded world. The writes are registered first, so they always save the
// generated world.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "benchmarks/source/generatedworld.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "korvathlib/table.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "qvn_core/ziparchive.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/map/map.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/orvelidler/orvelidler.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/support/testmap.h"
#include "tests/support/titlefiles.h"

namespace {

constexpr int32_t Characters = 20000;
constexpr int32_t Provinces = generatedworld::Provinces;
constexpr int32_t Houses = 200;

// What the generated world needs to live: the content folder and the session and view it runs behind. The
// character manager owns the characters, as in a game, so that a load frees them and reads the saved ones
// in their place.
struct SSaveWorld
{
    CTempDir content;
    CTempDir user;
    std::unique_ptr<CSession> session;
    std::unique_ptr<COrvelIdler> view;
};

void Generate(SSaveWorld& world)
{
    generatedworld::WriteMap(world.content);
    CVirtualFileSystem::MountSearchPaths({CString(world.content.Path())}, false);
    CVirtualFileSystem::SetUserDir(world.user.Path().c_str());
    world.session = std::make_unique<CSession>("InitialSession", "localhost");
    world.view = std::make_unique<COrvelIdler>(world.session.get());
    InitIdSystem(0, 1);
    CDirectorySettings::Create();
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    ResetSettlementTable();
    state.SetInterface(world.view.get());
    state.AddHumanPlayer(CHumanPlayer("Player", int32_t(world.session->GetMachineId())));
    SetSyncRandomSeed(1066);
    SetSyncRandomDisabled(1);
    CMap::Instance().Load(nullptr);
    generatedworld::ReadOpinionModifiers();
    const COpinionModifier* modifiers[] = {
        &COpinionModifierDatabase::Instance().FindOpinionModifier("bench_liked"),
        &COpinionModifierDatabase::Instance().FindOpinionModifier("bench_feud"),
        &COpinionModifierDatabase::Instance().FindOpinionModifier("bench_grateful"),
    };
    CCulture& culture = CCultureDatabase::Instance().AddCulture("benchmark");
    ReadReligions("benchmark_faiths = { benchmark = { } }\n");
    const CReligion& religion = *ReligionDatabase::Instance().GetReligion("benchmark");
    std::vector<CDynasty*> houses;
    for (int32_t house = 0; house < Houses; ++house)
        houses.push_back(
            &CDynastyDatabase::Instance().CreateDynasty(culture, "House" + std::to_string(house), GetNullReligion()));

    CDate today;
    today.Parse("1000.1.1");
    state.SetDate(today);
    state.SetStartDate(today);
    CCharacter* count = nullptr;
    std::vector<CCharacter*> characters;
    characters.reserve(Characters);
    for (int32_t index = 0; index < Characters; ++index) {
        CCharacter& character = state.GetCharacterManager().NewCharacter();
        characters.push_back(&character);
        character.SetBirthName("Person" + std::to_string(index));
        character.SetFemale(index % 2 == 1);
        CDate born;
        born.Parse(("9" + std::to_string(40 + index % 60) + "." + std::to_string(1 + index % 12) + ".1").c_str());
        character.SetBirthDate(born);
        character.SetDynasty(*houses[size_t(index % Houses)]);
        character.SetCulture(culture);
        character.SetReligion(religion);
        state.GetCharacterManager().AddCharacter(character);
        if (index % 20 == 0) {
            count = &character;
            generatedworld::MakeCount(character, index / 20 + 1);
            continue;
        }
        character.SetLiege(*count);
        character.SetEmployer(*count);
        character.SetHost(*count);
    }
    for (int32_t index = 0; index < Characters; ++index) {
        CCharacter& character = *characters[size_t(index)];
        character.UpdateAge();
        for (int32_t step = 1; step <= 3; ++step) {
            CCharacter& other = *characters[size_t((index + step * 37) % Characters)];
            CDate expiry = today;
            AddMonthsToDate(expiry, 1 + (index + step) % 40);
            character.AddOpinionModifierCount(other, *modifiers[step - 1], expiry, "", 1 + index % 2);
        }
        CDiplomaticRelation& relation =
            character.GetOrCreateRelationWith(*characters[size_t((index + 1) % Characters)], true);
        relation.SetFlag(DIPLO_ALLIANCE, index % 5 == 0);
    }
    state.FindHumanPlayer(int32_t(world.session->GetMachineId())).SetCharacter(*characters.front());
    state.SetGameRunning(true);
}

// The generated world, built on first use and kept for the whole run.
SSaveWorld& SaveWorld()
{
    static SSaveWorld* world = [] {
        auto* built = new SSaveWorld;
        Generate(*built);
        return built;
    }();
    return *world;
}

enum ESaveForm : int64_t
{
    SAVE_TEXT,
    SAVE_BINARY,
    SAVE_ZIPPED,
};

EFileMode FileMode(ESaveForm form)
{
    return form == SAVE_BINARY ? FILE_MODE_BINARY : FILE_MODE_TEXT;
}

// Saves the world state into the file in the form.
bool WriteWorldSave(ESaveForm form, CMemoryFile& file)
{
    file.SetName("save games/generated.vlm");
    return form == SAVE_ZIPPED ? WriteCompressedSaveGame(file, *CCurrentGameState::AccessInstance(), nullptr, 0)
                               : WriteSaveGame(file, *CCurrentGameState::AccessInstance(), nullptr, 0);
}

void BM_WriteWorldSave(benchmark::State& state)
{
    SaveWorld();
    const auto form = ESaveForm(state.range(0));
    int64_t bytes = 0;
    for (auto _ : state) {
        CMemoryFile file(new CByteBuffer, true, FileMode(form), true);
        if (!WriteWorldSave(form, file)) {
            state.SkipWithError("the save was not written");
            return;
        }
        bytes = file.GetContentSize();
        benchmark::DoNotOptimize(file.GetContent());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["MB"] = double(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_WriteWorldSave)->Arg(SAVE_TEXT)->Arg(SAVE_BINARY)->Arg(SAVE_ZIPPED)->Unit(benchmark::kMillisecond);

// The three saves of the generated world, written on first use, before any load changes the world.
const std::array<std::string, 3>& WorldSaves()
{
    static const std::array<std::string, 3> saves = [] {
        SaveWorld();
        std::array<std::string, 3> written;
        for (ESaveForm form : {SAVE_TEXT, SAVE_BINARY, SAVE_ZIPPED}) {
            CMemoryFile file(new CByteBuffer, true, FileMode(form), true);
            if (WriteWorldSave(form, file))
                written[size_t(form)].assign(reinterpret_cast<const char*>(file.GetContent()),
                                             size_t(file.GetContentSize()));
        }
        return written;
    }();
    return saves;
}

// Loads the save as the game loads a file read into memory.
bool LoadWorldSave(CByteBuffer& bytes)
{
    CMemoryFile file(&bytes, false, FILE_MODE_BINARY, false);
    file.SetName("save games/generated.vlm");
    return CCurrentGameState::AccessInstance()->LoadGame(file);
}

void BM_LoadWorldSave(benchmark::State& state)
{
    const auto form = ESaveForm(state.range(0));
    const std::string& save = WorldSaves()[size_t(form)];
    if (save.empty()) {
        state.SkipWithError("the save was not written");
        return;
    }
    CByteBuffer bytes;
    bytes.Append(save.data(), int32_t(save.size()));
    // A first load, untimed, shows that the save reads back whole: every character, every county held, and no
    // key or value the reader reported.
    {
        CLogCapture log;
        if (!LoadWorldSave(bytes)) {
            state.SkipWithError("the save did not load");
            return;
        }
        for (const auto& line : log.Lines()) {
            if (line.text.find("Unexpected") != std::string::npos || line.text.find("Malformed") != std::string::npos ||
                line.text.find("invalid") != std::string::npos) {
                state.SkipWithError(("the load reported: " + line.text).c_str());
                return;
            }
        }
    }
    const size_t loaded = CCurrentGameState::AccessInstance()->GetCharacterManager().GetCharacters().size();
    if (loaded != size_t(Characters)) {
        state.SkipWithError(("the load brought back " + std::to_string(loaded) + " of the characters").c_str());
        return;
    }
    for (int32_t province = 1; province <= Provinces; ++province) {
        const CLandedTitle* county =
            CTitleDatabase::Instance().FindByKey(("c_generated_" + std::to_string(province)).c_str());
        if (county == nullptr || !county->GetHolder().IsValid()) {
            state.SkipWithError("a county of the save came back without its count");
            return;
        }
    }
    for (auto _ : state) {
        if (!LoadWorldSave(bytes)) {
            state.SkipWithError("the save did not load");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(save.size()));
    state.counters["MB"] = double(save.size()) / (1024.0 * 1024.0);
    state.counters["characters"] = double(loaded);
}
BENCHMARK(BM_LoadWorldSave)->Arg(SAVE_TEXT)->Arg(SAVE_BINARY)->Arg(SAVE_ZIPPED)->Unit(benchmark::kMillisecond);

// The save's statements taken as the save reader takes them, each consumed without building a record: a value
// block is walked as an object when its first token is a key (followed by an operator) or its closing brace,
// and skipped as a list otherwise. Counts what it took, so that a run can tell it read the whole save.
class CStatementWalk : public CPersistent
{
public:
    int64_t m_Statements = 0;
    int64_t m_Lists = 0;

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        ++m_Statements;
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            WalkBlock(parser);
        return 1;
    }

private:
    void WalkBlock(CParser& parser)
    {
        CLexer& lexer = parser.GetLexer();
        if (const SAheadToken* ahead = lexer.PeekAhead(2)) {
            if (ahead[0].kind == TOKEN_CLOSE_BRACE || CParser::IsOperator(ahead[1].kind)) {
                Read(parser);
            } else {
                ++m_Lists;
                parser.SkipBlock();
            }
            return;
        }
        // Where the tokens read ahead end: token by token, as the generic readers do.
        const int32_t first = lexer.Peek().GetKind();
        if (first != TOKEN_NUMBER && first != TOKEN_FIXED_POINT && first != TOKEN_STRING && first != TOKEN_BOOL) {
            Read(parser);
            return;
        }
        lexer.Next();
        if (!CParser::IsOperator(lexer.Peek().GetKind())) {
            ++m_Lists;
            while (lexer.Next() != 0 && lexer.GetToken().GetKind() != TOKEN_CLOSE_BRACE) {
            }
            return;
        }
        // The block's first statement, its key taken already.
        ++m_Statements;
        lexer.Next();
        lexer.Next();
        if (lexer.GetToken().GetKind() == TOKEN_OPEN_BRACE) {
            const SAheadToken* ahead = lexer.PeekAhead(2);
            if (ahead != nullptr && ahead[0].kind != TOKEN_CLOSE_BRACE && !CParser::IsOperator(ahead[1].kind)) {
                ++m_Lists;
                while (lexer.Next() != 0 && lexer.GetToken().GetKind() != TOKEN_CLOSE_BRACE) {
                }
            } else {
                Read(parser);
            }
        }
        Read(parser);
    }
};

// The save inside the zipped form, inflated as the world state's load inflates it.
bool InflateZippedSave(CByteBuffer& bytes, CByteBuffer& save)
{
    CMemoryFile file(&bytes, false, FILE_MODE_BINARY, false);
    CZipArchive archive(&file);
    std::vector<CString> members;
    archive.ListMembers(members);
    for (const CString& name : members) {
        if (name.find(".vlm") == CString::npos)
            continue;
        save.SetLength(0);
        CMemoryFile member(&save, true, FILE_MODE_BINARY, false);
        return ExtractToMemory(archive, member, name);
    }
    return false;
}

// Lexing alone: every token of the save's body taken in the batches the parser takes them in, the keyword
// look-up of every word included.
int64_t LexSave(CByteBuffer& bytes)
{
    CMemoryFile file(&bytes, false, FILE_MODE_BINARY, false);
    std::unique_ptr<CLexer> lexer(OpenSaveLexer(file));
    if (lexer == nullptr)
        return 0;
    int64_t tokens = 0;
    for (;;) {
        const SAheadToken* begin;
        const SAheadToken* end;
        if (lexer->TakeBatch(begin, end)) {
            tokens += end - begin;
            continue;
        }
        if (lexer->Next() == 0)
            break;
        ++tokens;
    }
    return tokens;
}

// Lexing and parsing: the save read by the save reader, its checksum trailer included, into the walk.
bool ParseSave(CByteBuffer& bytes, CStatementWalk& walk)
{
    CMemoryFile file(&bytes, false, FILE_MODE_BINARY, false);
    file.SetName("save games/generated.vlm");
    return ReadSaveGame(file, walk);
}

// The zipped form is inflated first (in every iteration: it is part of what its load does), then read as the
// form it holds.
void BM_LexWorldSave(benchmark::State& state)
{
    const auto form = ESaveForm(state.range(0));
    const std::string& save = WorldSaves()[size_t(form)];
    CByteBuffer bytes;
    bytes.Append(save.data(), int32_t(save.size()));
    CByteBuffer inflated;
    int64_t tokens = 0;
    for (auto _ : state) {
        if (form == SAVE_ZIPPED && !InflateZippedSave(bytes, inflated)) {
            state.SkipWithError("the zipped save did not inflate");
            return;
        }
        tokens = LexSave(form == SAVE_ZIPPED ? inflated : bytes);
    }
    if (tokens == 0) {
        state.SkipWithError("the save had no tokens");
        return;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(save.size()));
    state.counters["MB"] = double(save.size()) / (1024.0 * 1024.0);
    state.counters["tokens"] = double(tokens);
}
BENCHMARK(BM_LexWorldSave)->Arg(SAVE_TEXT)->Arg(SAVE_BINARY)->Arg(SAVE_ZIPPED)->Unit(benchmark::kMillisecond);

void BM_ParseWorldSave(benchmark::State& state)
{
    const auto form = ESaveForm(state.range(0));
    const std::string& save = WorldSaves()[size_t(form)];
    CByteBuffer bytes;
    bytes.Append(save.data(), int32_t(save.size()));
    CByteBuffer inflated;
    CStatementWalk walk;
    {
        CLogCapture log;
        for (auto _ : state) {
            if (form == SAVE_ZIPPED && !InflateZippedSave(bytes, inflated)) {
                state.SkipWithError("the zipped save did not inflate");
                return;
            }
            walk = CStatementWalk();
            if (!ParseSave(form == SAVE_ZIPPED ? inflated : bytes, walk)) {
                state.SkipWithError("the save was not read");
                return;
            }
        }
        if (!log.Lines().empty()) {
            state.SkipWithError(("the read reported: " + log.Lines().front().text).c_str());
            return;
        }
    }
    if (walk.m_Statements < Characters) {
        state.SkipWithError("the read took fewer statements than the save has characters");
        return;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(save.size()));
    state.counters["MB"] = double(save.size()) / (1024.0 * 1024.0);
    state.counters["statements"] = double(walk.m_Statements);
    state.counters["lists"] = double(walk.m_Lists);
}
BENCHMARK(BM_ParseWorldSave)->Arg(SAVE_TEXT)->Arg(SAVE_BINARY)->Arg(SAVE_ZIPPED)->Unit(benchmark::kMillisecond);

// The first step of every load: the loaded world cleared as the load clears it before it reads (each iteration
// loads the text save untimed first).
void BM_ClearWorld(benchmark::State& state)
{
    const std::string& save = WorldSaves()[SAVE_TEXT];
    CByteBuffer bytes;
    bytes.Append(save.data(), int32_t(save.size()));
    CCurrentGameState& world = *CCurrentGameState::AccessInstance();
    for (auto _ : state) {
        state.PauseTiming();
        const bool loaded = LoadWorldSave(bytes);
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the save did not load");
            return;
        }
        world.Clear(false);
        world.ResetWorld();
        CHistory::AccessInstance().Clear();
    }
    if (!world.GetCharacterManager().GetCharacters().empty())
        state.SkipWithError("the clearing left characters");
}
BENCHMARK(BM_ClearWorld)->Unit(benchmark::kMillisecond);

std::string ProgramPath()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!CVirtualFileSystem::Init(ProgramPath().c_str())) {
        std::fprintf(stderr, "The virtual file system did not start\n");
        return 1;
    }
    CTextDatabase::SetInstance(new CTextDatabase(CTable("", LANGUAGE_ENGLISH), LANGUAGE_ENGLISH));
    SetSaveFilePrefix("VLM");
    InitSaveGameHelper();
    AllocateSaveGameWorkBuffer();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
