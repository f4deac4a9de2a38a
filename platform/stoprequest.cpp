// The stop request and the SIGTERM and SIGINT handlers that make it.
#include "platform/stoprequest.h"

#include <signal.h>

#include <atomic>

namespace {
// Lock-free, so the signal handler may set it.
std::atomic<bool> StopRequested = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void OnStopSignal(int)
{
    StopRequested.store(true, std::memory_order_relaxed);
}
}  // namespace

void InstallStopSignalHandlers()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGINT}) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // Interrupted reads and waits go on; the request is looked at between steps.
        action.sa_flags = SA_RESTART;
        sigaction(signal, &action, nullptr);
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

bool IsStopRequested()
{
    return StopRequested.load(std::memory_order_relaxed);
}

void RequestStop()
{
    StopRequested.store(true, std::memory_order_relaxed);
}

void ClearStopRequest()
{
    StopRequested.store(false, std::memory_order_relaxed);
}
