// The title-change batch: one open batch at a time on the main thread, its two queues and their flush.
#include "source/title/titlechangebatch.h"

namespace {

struct SBatchState
{
    bool idle = true;
    std::vector<CLandedTitle*> changed;
    std::vector<CLandedTitle*> holdings;
};

SBatchState& BatchState()
{
    static SBatchState state;
    return state;
}

}  // namespace

CTitleChangeBatch::CTitleChangeBatch(bool refreshA, bool refreshB)
    : m_Owner(BatchState().idle), m_RefreshA(refreshA), m_RefreshB(refreshB)
{
    BatchState().idle = false;
}

CTitleChangeBatch::~CTitleChangeBatch()
{
    if (!m_Owner)
        return;
    BatchState().idle = true;
    FlushTitleChanges(m_RefreshA, m_RefreshB);
}

bool CTitleChangeBatch::IsIdle()
{
    return BatchState().idle;
}

void QueueTitleChange(CLandedTitle& title, bool refreshHoldings)
{
    SBatchState& state = BatchState();
    state.changed.push_back(&title);
    if (refreshHoldings)
        state.holdings.push_back(&title);
}

void FlushTitleChanges(bool refreshA, bool refreshB)
{
    // The refresh of the queued holdings (their change-of-hands modifiers, then their holders' demesnes)
    // waits for the settlements and demesnes to keep that derived state; the queues are emptied either way.
    (void)refreshA;
    (void)refreshB;
    SBatchState& state = BatchState();
    state.changed.clear();
    state.holdings.clear();
}

const std::vector<CLandedTitle*>& GetQueuedTitleChanges()
{
    return BatchState().changed;
}

const std::vector<CLandedTitle*>& GetQueuedHoldingRefreshes()
{
    return BatchState().holdings;
}
