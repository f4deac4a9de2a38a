// ParallelPass: the scheduler loop with its phase, lock and log bookkeeping.
#include "source/gamestate/parallelpass.h"

#include <algorithm>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/random.h"
#include "source/gamestate/currentgamestate.h"

namespace {
ParallelPass::Listener PassListener = nullptr;
}  // namespace

int32_t ParallelPass::GetThreadCount()
{
    const size_t limit = tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism);
    return std::max(1, std::min(int32_t(limit), tbb::this_task_arena::max_concurrency()));
}

size_t ParallelPass::GetGrainSize(size_t count)
{
    if (GetThreadCount() == 1)
        return std::max<size_t>(1, count);
    return std::max<size_t>(1, count / 64);
}

void ParallelPass::SetListener(Listener listener)
{
    PassListener = listener;
}

void ParallelPass::Run(int32_t phase, size_t count, const std::function<void(size_t begin, size_t end)>& work)
{
    const uint32_t oldPhase = CurrentTaskCategory.exchange(uint32_t(phase));
    const bool oldLock = IsSyncRandomDisabled();
    SetSyncRandomDisabled(1);
    CRandomLog& log = CRandomLog::Instance();
    const uint32_t oldLogFlags = log.GetFlags();
    log.SetFlags(oldLogFlags | CRandomLog::FLAG_BUFFERED);
    if (PassListener != nullptr)
        PassListener(phase, count);

    if (count != 0) {
        // Each piece tags its log entries with its first item, so the merge keeps item order whatever
        // thread ran the piece.
        tbb::parallel_for(
            tbb::blocked_range<size_t>(0, count, GetGrainSize(count)),
            [&work, &log](const tbb::blocked_range<size_t>& range) {
                log.GetThreadBuffer().m_CurrentKey = int32_t(range.begin());
                work(range.begin(), range.end());
            },
            tbb::auto_partitioner());
    }

    // Leaving the buffered mode merges what the threads wrote.
    log.SetFlags(oldLogFlags);
    SetSyncRandomDisabled(oldLock ? 1 : 0);
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->PumpFrame(false);
    CurrentTaskCategory.store(oldPhase);
}

void ParallelPass::RunEach(int32_t phase, size_t count, const std::function<void(size_t index)>& work)
{
    const uint32_t oldPhase = CurrentTaskCategory.exchange(uint32_t(phase));
    if (PassListener != nullptr)
        PassListener(phase, count);
    if (count != 0) {
        tbb::parallel_for(tbb::blocked_range<size_t>(0, count, 1), [&work](const tbb::blocked_range<size_t>& range) {
            for (size_t index = range.begin(); index < range.end(); ++index)
                work(index);
        });
    }
    CurrentTaskCategory.store(oldPhase);
}
