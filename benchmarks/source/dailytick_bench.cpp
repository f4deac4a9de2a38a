// Day tick benchmark: an empty world runs 100 years (36,500 days) at the fastest speed through the host
// clock, the session and the binary round trip of every command, as a game would.
//
//   dailytick_bench [RUNS]
//
// Prints "BENCH dailytick <days> <seconds> <days per second>" for each run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/orvelidler/orvelidler.h"

namespace {

constexpr int32_t BenchDays = 36500;

double RunHundredYears()
{
    CSession session("InitialSession", "localhost");
    COrvelIdler view(&session);
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    state.SetInterface(&view);
    state.AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
    state.SetGameRunning(true);
    state.SetDate(Date_867_1_1);
    state.SetGameSpeed(CCurrentGameState::MaxGameSpeed);
    SetSyncRandomSeed(1066);

    const int32_t last = Date_867_1_1.GetHours() + BenchDays * CDate::HoursPerDay;
    const auto start = std::chrono::steady_clock::now();
    while (state.GetCurrentDate().GetHours() < last) {
        view.UpdateClock(CCurrentGameState::GetSecondsPerDay(CCurrentGameState::MaxGameSpeed));
        session.Update();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CCurrentGameState::Destroy();
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::atoi(argv[1]) : 3;
    RegisterCommandPrototypes();
    // Outside command execution the application keeps the synchronised generator locked.
    SetSyncRandomDisabled(1);
    for (int32_t run = 0; run < runs; ++run) {
        const double seconds = RunHundredYears();
        std::printf("BENCH dailytick %d %.6f %.0f\n", BenchDays, seconds, BenchDays / seconds);
    }
    ClearCommandPrototypes();
    return 0;
}
