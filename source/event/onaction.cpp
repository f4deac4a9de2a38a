// OnAction: looking an on-action list up by name and counting its fires.
#include "source/event/onaction.h"

#include <map>
#include <mutex>

#include "source/event/eventmanager.h"

namespace {
std::mutex CountLock;
std::map<CString, int64_t>& Counts()
{
    static std::map<CString, int64_t> counts;
    return counts;
}
}  // namespace

namespace OnAction {
bool Fire(const CString& name, CCharacter&, CLandedTitle*, CCharacter*)
{
    for (const auto& entry : CEventManager::Instance().GetOnActions().GetEntries()) {
        if (entry->GetName() == name) {
            const std::lock_guard<std::mutex> lock(CountLock);
            ++Counts()[name];
            return true;
        }
    }
    return false;
}

int64_t GetFireCount(const CString& name)
{
    const std::lock_guard<std::mutex> lock(CountLock);
    auto found = Counts().find(name);
    return found == Counts().end() ? 0 : found->second;
}

void ResetFireCounts()
{
    const std::lock_guard<std::mutex> lock(CountLock);
    Counts().clear();
}
}  // namespace OnAction
