// The engine's log channel numbers and the registry of channel names; a log line is opened on one channel
// and the log manager routes it to a file.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"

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

struct LogChannel
{
    uint32_t number;
    CString name;
};

// Channel names by number, filled by static initialisers before the program entry runs and only read
// afterwards. A number registered twice answers with its latest name.
class CLogChannelRegistry
{
public:
    static constexpr uint32_t BUCKET_COUNT = 511;

    void Register(uint32_t number, const CString& name);
    // Null when the number has no channel.
    const CString* FindName(uint32_t number) const;
    int32_t GetCount() const { return m_Count; }

private:
    std::vector<LogChannel> m_Buckets[BUCKET_COUNT];
    int32_t m_Count = 0;
};

// Created on first use.
CLogChannelRegistry& LogChannelRegistry();

// A static object of this type registers one channel name.
struct SLogChannelRegistration
{
    SLogChannelRegistration(uint32_t number, const char* name) { LogChannelRegistry().Register(number, name); }
};
