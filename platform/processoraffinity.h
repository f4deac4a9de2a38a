// Pinning the main thread to one processor.
#pragma once

#include <cstdint>

// The processor for the main thread among those of the mask: with n the count of processors, the
// (n / 2 + 1)-th from the lowest (at most the n-th); -1 with fewer than two processors.
int32_t ChooseMainThreadProcessor(uint64_t mask);
// Pins the calling thread to the chosen processor of the process's first 64; does nothing with fewer
// than two or when the system refuses.
void PinMainThread();
