// CurrentTaskCategory: which category of script work runs now; 1 while only the main thread runs it.
#pragma once

#include <atomic>
#include <cstdint>

// 1 (the start value) while the main thread alone runs script work; another single bit while the
// daily update or the loading pool runs one category of tasks in parallel. Shared registries lock
// only while it is not 1.
extern std::atomic<uint32_t> CurrentTaskCategory;

inline bool IsSerialTaskCategory()
{
    return CurrentTaskCategory.load(std::memory_order_relaxed) == 1;
}
