// WorkRecord: the notes behind one lock; the parallel passes note from many threads at once.
#include "source/gamestate/workrecord.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace {

struct SWorkRecordStore
{
    std::mutex lock;
    std::map<std::string, std::vector<uint32_t>> notes;
};

std::atomic<bool> WorkRecordEnabled{false};

SWorkRecordStore& WorkRecordStore()
{
    static SWorkRecordStore store;
    return store;
}

}  // namespace

void WorkRecord::SetEnabled(bool enabled)
{
    WorkRecordEnabled.store(enabled, std::memory_order_release);
}

bool WorkRecord::IsEnabled()
{
    return WorkRecordEnabled.load(std::memory_order_acquire);
}

void WorkRecord::Reset()
{
    SWorkRecordStore& store = WorkRecordStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.notes.clear();
}

void WorkRecord::Note(const char* kind, uint32_t id)
{
    if (!IsEnabled())
        return;
    SWorkRecordStore& store = WorkRecordStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.notes[kind].push_back(id);
}

int64_t WorkRecord::Count(const char* kind, uint32_t id)
{
    SWorkRecordStore& store = WorkRecordStore();
    std::lock_guard<std::mutex> guard(store.lock);
    const auto found = store.notes.find(kind);
    return found == store.notes.end() ? 0 : std::count(found->second.begin(), found->second.end(), id);
}

int64_t WorkRecord::Total(const char* kind)
{
    SWorkRecordStore& store = WorkRecordStore();
    std::lock_guard<std::mutex> guard(store.lock);
    const auto found = store.notes.find(kind);
    return found == store.notes.end() ? 0 : int64_t(found->second.size());
}

std::vector<uint32_t> WorkRecord::Order(const char* kind)
{
    SWorkRecordStore& store = WorkRecordStore();
    std::lock_guard<std::mutex> guard(store.lock);
    const auto found = store.notes.find(kind);
    return found == store.notes.end() ? std::vector<uint32_t>() : found->second;
}
