// CChannelLogManager: the routing table from channels to sinks and the fallback for the rest.
#include "korvathlib/base/log/channellogmanager.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {
struct SRoute
{
    uint32_t channel;
    CLogManager* sink;
};

// Routes may change (a sink redirected) while other threads write lines, hence the lock.
struct SRouting
{
    std::shared_mutex mutex;
    std::unique_ptr<std::vector<SRoute>[]> buckets;
    int32_t count = 0;
    std::unique_ptr<CLogManager> fallback;
};

SRouting& Routing()
{
    static SRouting* routing = new SRouting;
    return *routing;
}

CLogManager* FindSink(SRouting& routing, uint32_t channel)
{
    if (!routing.buckets)
        return nullptr;
    for (const SRoute& route : routing.buckets[channel % CChannelLogManager::BUCKET_COUNT]) {
        if (route.channel == channel)
            return route.sink;
    }
    return nullptr;
}
}  // namespace

CChannelLogManager::~CChannelLogManager()
{
    SRouting& routing = Routing();
    std::unique_lock lock(routing.mutex);
    routing.buckets.reset();
    routing.count = 0;
}

void CChannelLogManager::Write(uint32_t channel, const CString& file, int32_t line, const CString& text)
{
    SRouting& routing = Routing();
    std::shared_lock lock(routing.mutex);
    if (CLogManager* sink = FindSink(routing, channel)) {
        sink->Write(channel, file, line, text);
        sink->CountLine();
    } else if (routing.fallback) {
        routing.fallback->Write(channel, file, line, text);
    }
}

int32_t CChannelLogManager::GetLineCount(uint32_t channel)
{
    SRouting& routing = Routing();
    std::shared_lock lock(routing.mutex);
    const CLogManager* sink = FindSink(routing, channel);
    return sink != nullptr ? sink->GetCountedLines() : 0;
}

void CChannelLogManager::RegisterLogSink(uint32_t channel, CLogManager* sink)
{
    SRouting& routing = Routing();
    std::unique_lock lock(routing.mutex);
    if (!routing.buckets)
        routing.buckets = std::make_unique<std::vector<SRoute>[]>(BUCKET_COUNT);
    std::vector<SRoute>& bucket = routing.buckets[channel % BUCKET_COUNT];
    for (SRoute& route : bucket) {
        if (route.channel == channel) {
            route.sink = sink;
            return;
        }
    }
    bucket.push_back({channel, sink});
    ++routing.count;
}

void CChannelLogManager::SetFallback(CLogManager* fallback)
{
    SRouting& routing = Routing();
    std::unique_lock lock(routing.mutex);
    routing.fallback.reset(fallback);
}

int32_t CChannelLogManager::GetSinkCount()
{
    SRouting& routing = Routing();
    std::shared_lock lock(routing.mutex);
    return routing.count;
}
