// The script-assert switch: set by the command-line option debugscripts, read by the script readers.
#pragma once

#include <atomic>

// Written once during start-up, read from any thread.
extern std::atomic<bool> DebugScripts;

inline bool IsDebugScripts()
{
    return DebugScripts.load(std::memory_order_relaxed);
}
