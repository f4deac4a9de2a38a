// CChannelLogManager: the installed log manager once the log files exist; routes each channel to its sink.
#pragma once

#include <cstdint>

#include "korvathlib/base/log/logmanager.h"

class CChannelLogManager : public CLogManager
{
public:
    static constexpr uint32_t BUCKET_COUNT = 511;

    // Frees the routing table; the sinks belong to whoever created them.
    ~CChannelLogManager() override;

    // To the channel's sink (counting the line there), else to the fallback manager.
    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override;
    // The line count of the sink serving the channel (shared by the channels it serves); 0 without one.
    int32_t GetLineCount(uint32_t channel) override;

    // The sink now serves the channel; a sink already serving it is replaced, not destroyed.
    static void RegisterLogSink(uint32_t channel, CLogManager* sink);
    // Receives the lines of channels without a sink; owned from now on, the previous one destroyed.
    static void SetFallback(CLogManager* fallback);
    // Entries in the routing table.
    static int32_t GetSinkCount();
};

// The sink now serves the channel in the channel manager's routing table.
inline void RegisterLogSink(uint32_t channel, CLogManager* sink)
{
    CChannelLogManager::RegisterLogSink(channel, sink);
}
