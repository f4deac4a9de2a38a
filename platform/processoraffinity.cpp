// Pinning the main thread through pthread affinity.
#include "platform/processoraffinity.h"

#include <pthread.h>
#include <sched.h>

#include <bit>

int32_t ChooseMainThreadProcessor(uint64_t mask)
{
    const int32_t count = std::popcount(mask);
    if (count < 2)
        return -1;
    const int32_t wanted = count / 2 + 1;
    for (int32_t processor = 0, seen = 0; processor < 64; ++processor) {
        if ((mask >> processor & 1) != 0 && ++seen == wanted)
            return processor;
    }
    return -1;
}

void PinMainThread()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    uint64_t mask = 0;
    for (int32_t processor = 0; processor < 64; ++processor) {
        if (CPU_ISSET(processor, &allowed))
            mask |= uint64_t(1) << processor;
    }
    const int32_t chosen = ChooseMainThreadProcessor(mask);
    if (chosen < 0)
        return;
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    CPU_SET(chosen, &pinned);
    pthread_setaffinity_np(pthread_self(), sizeof(pinned), &pinned);
}
