// Day tick benchmark, in days per second, each on one thread and on all cores:
// - an empty world runs 100 years through the host clock, the session and the binary round trip of every
//   command, as a game would;
// - the sample world, replayed from its history to 1000.1.1, runs 100 years of daily_tick commands;
// - a generated world of 20,000 characters (every twentieth with a realm) on a generated map of 1,000
//   land provinces runs one year;
// - the same world as 1,000 counts, each holding the county and barony of one province, with a wife and
//   eighteen courtiers at its court, runs one year.
//
//   dailytick_bench [RUNS] [CONTENT]
//
// CONTENT is the sample world's folder (default: content/ of the repository the binary was built in).
// Prints "BENCH dailytick_<world>_<threads>t <days> <seconds> <days per second>" for each run.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "benchmarks/source/generatedworld.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "korvathlib/table.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/directorysettings/directorysettings.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/startupvalues.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/tempdir.h"
#include "tests/support/testmap.h"

namespace {

constexpr int32_t HundredYears = 36500;
constexpr int32_t OneYear = 365;
constexpr int32_t GeneratedCharacters = 20000;
constexpr int32_t GeneratedProvinces = generatedworld::Provinces;

std::string BenchProgramPath()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// A fresh world state with one player on the session's machine, its generator seeded and locked as the
// application keeps it outside command execution.
CCurrentGameState& NewWorldState(COrvelIdler& view, CSession& session)
{
    CHistory::Destroy();
    CMap::Destroy();
    CCurrentGameState::Destroy();
    CTitleDatabase::Destroy();
    InitIdSystem(0, 1);
    CDirectorySettings::Create();
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    ResetSettlementTable();
    state.SetInterface(&view);
    state.AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
    state.SetGameRunning(true);
    SetSyncRandomSeed(1066);
    SetSyncRandomDisabled(1);
    return state;
}

void GenerateCharacters(CCurrentGameState& state, std::vector<std::unique_ptr<CCharacter>>& characters, bool withRealms)
{
    CMap::Instance().Load(nullptr);
    CDate born = Date_1_1_1;
    CCharacter* count = nullptr;
    for (int32_t index = 0; index < GeneratedCharacters; ++index) {
        characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *characters.back();
        character.AssignNewIdentity();
        born.Parse(("9" + std::to_string(40 + index % 60) + "." + std::to_string(1 + index % 12) + ".1").c_str());
        character.SetBirthDate(born);
        state.GetCharacterManager().AddCharacter(character);
        if (!withRealms) {
            if (index % 20 == 0)
                character.EnsureRealmBlock();
            continue;
        }
        character.SetFemale(index % 2 == 1);
        if (index % 20 == 0) {
            count = &character;
            generatedworld::MakeCount(character, index / 20 + 1);
            continue;
        }
        character.SetLiege(*count);
        character.SetEmployer(*count);
        character.SetHost(*count);
        if (index % 20 == 1)
            Marry(*count, character, false, false, false);
    }
    CDate start = Date_1_1_1;
    start.Parse("1000.1.1");
    state.SetDate(start);
    if (withRealms) {
        for (const std::unique_ptr<CCharacter>& character : characters)
            character->UpdateAge();
    }
}

// Days through the session's local server, as the host clock posts them.
double RunDays(CSession& session, CCurrentGameState& state, int32_t days)
{
    const auto start = std::chrono::steady_clock::now();
    for (int32_t day = 0; day < days; ++day) {
        session.PostCommand(new CDailyTickCommand(state.GetRandomRecord()));
        session.Update();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* world, int32_t threads, int32_t days, double seconds)
{
    std::printf("BENCH dailytick_%s_%dt %d %.6f %.0f\n", world, threads, days, seconds, days / seconds);
    std::fflush(stdout);
}

void RunEmptyWorld(int32_t threads)
{
    CSession session("InitialSession", "localhost");
    COrvelIdler view(&session);
    CCurrentGameState& state = NewWorldState(view, session);
    state.SetDate(Date_867_1_1);
    state.SetGameSpeed(CCurrentGameState::MaxGameSpeed);
    const int32_t last = Date_867_1_1.GetHours() + HundredYears * CDate::HoursPerDay;
    const auto start = std::chrono::steady_clock::now();
    while (state.GetCurrentDate().GetHours() < last) {
        view.UpdateClock(CCurrentGameState::GetSecondsPerDay(CCurrentGameState::MaxGameSpeed));
        session.Update();
    }
    Report("empty", threads, HundredYears,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetInterface(nullptr);
}

// A world set up on the content folder runs the days.
template <typename SetUp>
void RunWorld(const char* name, int32_t threads, int32_t days, const std::string& content, const std::string& user,
              SetUp setUp)
{
    CVirtualFileSystem::MountSearchPaths({CString(content)}, false);
    CVirtualFileSystem::SetUserDir(user.c_str());
    CSession session("InitialSession", "localhost");
    COrvelIdler view(&session);
    CCurrentGameState& state = NewWorldState(view, session);
    std::vector<std::unique_ptr<CCharacter>> characters;
    setUp(state, characters);
    Report(name, threads, days, RunDays(session, state, days));
    state.SetInterface(nullptr);
    // The characters go while the titles they hold and the world still exist.
    characters.clear();
    CCurrentGameState::Destroy();
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::atoi(argv[1]) : 1;
    const std::filesystem::path program = BenchProgramPath();
    const std::string content =
        argc > 2
            ? std::string(argv[2])
            : (program.parent_path().parent_path().parent_path().parent_path() / "content").lexically_normal().string();
    if (!CVirtualFileSystem::Init(program.c_str())) {
        std::fprintf(stderr, "The virtual file system did not start\n");
        return 1;
    }
    CTempDir user;
    CTempDir generated;
    generatedworld::WriteMap(generated);
    CTextDatabase::SetInstance(new CTextDatabase(CTable("", LANGUAGE_ENGLISH), LANGUAGE_ENGLISH));
    RegisterCommandPrototypes();
    AIEnabled = false;
    const int32_t cores = int32_t(std::max(1u, std::thread::hardware_concurrency()));
    for (int32_t run = 0; run < runs; ++run) {
        for (const int32_t threads : {1, cores}) {
            tbb::global_control limit(tbb::global_control::max_allowed_parallelism, size_t(threads));
            RunEmptyWorld(threads);
            RunWorld("sample", threads, HundredYears, content, user.Path(),
                     [](CCurrentGameState& state, std::vector<std::unique_ptr<CCharacter>>&) {
                         CDate start = Date_1_1_1;
                         start.Parse("1000.1.1");
                         ReplaySampleWorld(state, start);
                     });
            RunWorld("generated", threads, OneYear, generated.Path(), user.Path(),
                     [](CCurrentGameState& state, std::vector<std::unique_ptr<CCharacter>>& characters) {
                         GenerateCharacters(state, characters, false);
                     });
            RunWorld("generated_realms", threads, OneYear, generated.Path(), user.Path(),
                     [](CCurrentGameState& state, std::vector<std::unique_ptr<CCharacter>>& characters) {
                         GenerateCharacters(state, characters, true);
                     });
        }
    }
    CHistory::Destroy();
    CMap::Destroy();
    CCurrentGameState::Destroy();
    CTitleDatabase::Destroy();
    ClearCommandPrototypes();
    CTextDatabase::SetInstance(nullptr);
    CVirtualFileSystem::Shutdown();
    return 0;
}
