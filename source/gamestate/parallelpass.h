// ParallelPass: one pass of the day's parallel work: a range of items split over the task scheduler under
// a tick phase (the program-wide CurrentTaskCategory), with the synchronised generator locked and the
// random log buffered per thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// The tick phases of the day's parallel passes, in the order they run.
enum ETickPhase : int32_t
{
    TICK_PHASE_RULER_FIGURES = 2,
    TICK_PHASE_DEMESNE = 2048,
    TICK_PHASE_PRIVATE_CACHES = 4,
    TICK_PHASE_CLEANUP = 32,
    TICK_PHASE_SCRIPT_TRIGGERS = 8,
    TICK_PHASE_PRIVATE_UPDATE = 16,
    TICK_PHASE_RELATIONS = 64,
    TICK_PHASE_PROVINCE_CHECK = 256,
    TICK_PHASE_PROVINCE_UPDATE = 512,
    TICK_PHASE_AI = 128,
};

namespace ParallelPass {
// Runs work(begin, end) over pieces of [0, count) of max(1, count / 64) items (the whole range as one
// piece when the scheduler has one thread); each piece must handle its items in ascending order. An
// empty range starts no loop. The tick phase, the random lock and the random log's mode are restored
// afterwards (buffered entries merged in item order), then the frame is pumped.
void Run(int32_t phase, size_t count, const std::function<void(size_t begin, size_t end)>& work);
// Runs work(index) for every index of [0, count) as pieces of one item each under the phase, nothing else
// changed: for work that is already grouped by cost and already holds the random lock.
void RunEach(int32_t phase, size_t count, const std::function<void(size_t index)>& work);
// The size of a piece for the count with the scheduler's current thread limit.
size_t GetGrainSize(size_t count);
// The number of threads the scheduler may use now.
int32_t GetThreadCount();

// Told the phase and the item count at the start of every pass, once the phase, the lock and the log's
// mode are set; for tests.
using Listener = void (*)(int32_t phase, size_t count);
void SetListener(Listener listener);
}  // namespace ParallelPass
