// The engine's log channel numbers; a log line is opened on one and the log manager routes it to a file.
#pragma once

#include <cstdint>

enum ELogChannel : uint32_t
{
    LOG_KERNEL_DEBUG = 0,
    LOG_KERNEL_MEMORY = 1,
    LOG_KERNEL_COARSE = 2,
    LOG_KERNEL_FINE = 3,
    LOG_KERNEL_RELEASE = 4,
    LOG_METASERVER = 5,
    LOG_RANDOM = 6,
    LOG_TEXT_WARNINGS = 8,
    LOG_SYSTEM_DEBUG = 257,
    LOG_SYSTEM_COARSE = 258,
    LOG_CLOCK_DEBUG = 260,
    LOG_CLOCK_COARSE = 261,
    LOG_CLOCK_FINE = 262,
    LOG_SYSTEM_INTERFACE = 263,
    LOG_MESSAGING_DEBUG = 769,
    LOG_APPLICATION_DEBUG = 770,
    LOG_KORVATH_ERROR = 4096,
};
