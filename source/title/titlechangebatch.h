// CTitleChangeBatch: a scope in which title changes are queued and their holdings and demesnes refreshed
// once, when the outermost batch closes.
#pragma once

#include <vector>

class CLandedTitle;

class CTitleChangeBatch
{
public:
    // Opens the batch; a batch opened inside another one owns nothing and flushes nothing.
    explicit CTitleChangeBatch(bool refreshA = false, bool refreshB = false);
    CTitleChangeBatch(const CTitleChangeBatch&) = delete;
    CTitleChangeBatch& operator=(const CTitleChangeBatch&) = delete;
    // The owning batch flushes the queues.
    ~CTitleChangeBatch();

    bool IsOwner() const { return m_Owner; }
    // No batch is open.
    static bool IsIdle();

private:
    bool m_Owner;
    bool m_RefreshA;
    bool m_RefreshB;
};

// Queues a changed title, and with the flag its holding for a refresh.
void QueueTitleChange(CLandedTitle& title, bool refreshHoldings);
// With either flag the queued holdings re-apply their change-of-hands modifiers and the demesnes of their
// holders are recomputed; both queues are emptied in any case.
void FlushTitleChanges(bool refreshA, bool refreshB);
// The queues as they stand, oldest first.
const std::vector<CLandedTitle*>& GetQueuedTitleChanges();
const std::vector<CLandedTitle*>& GetQueuedHoldingRefreshes();
