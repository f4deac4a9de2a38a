// The game's log channels (numbers from 65536 up) and their registration under their names.
#pragma once

#include "korvathlib/base/log/logchannel.h"

enum EGameLogChannel : uint32_t
{
    LOG_SETUP = 65536,
    LOG_AI = 65537,
    LOG_GAME = 65538,
    LOG_ERROR = 65539,
    LOG_MEMORY = 65540,
    LOG_TIMING = 65541,
    LOG_GRAPHICS = 65542,
    LOG_DECADENCE = 65543,
    LOG_PROFILING = 65544,
    LOG_SCRIPT_OPTIMIZATIONS = 65545,
    LOG_HISTORICAL_SETUP_ERRORS = 65546,
    LOG_STATS = 65547,
    LOG_CONVERTER = 65548,
};

// Inline: linked in with every unit that logs on a game channel, and run once before the program entry.
inline const SLogChannelRegistration GAME_LOG_CHANNELS[] = {
    {LOG_SETUP, "Setup"},
    {LOG_AI, "AI"},
    {LOG_GAME, "Game"},
    {LOG_ERROR, "Error"},
    {LOG_MEMORY, "Memory"},
    {LOG_TIMING, "Timing"},
    {LOG_GRAPHICS, "Graphics"},
    {LOG_DECADENCE, "Decadence"},
    {LOG_PROFILING, "Profiling"},
    {LOG_SCRIPT_OPTIMIZATIONS, "Script Optimizations"},
    {LOG_HISTORICAL_SETUP_ERRORS, "Historical Setup Errors"},
    {LOG_STATS, "Stats"},
    {LOG_CONVERTER, "Converter"},
};
