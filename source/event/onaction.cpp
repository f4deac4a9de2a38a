// OnAction: looking an on-action list up by name, counting its fires and keeping the last province scope.
#include "source/event/onaction.h"

#include <atomic>
#include <map>
#include <mutex>

#include "source/event/eventmanager.h"

namespace {
std::mutex CountLock;
std::atomic<OnAction::FireListener> Listener{nullptr};
std::map<CString, int64_t>& Counts()
{
    static std::map<CString, int64_t> counts;
    return counts;
}
std::map<CString, SProvinceOnActionScope>& LastProvinceScopes()
{
    static std::map<CString, SProvinceOnActionScope> scopes;
    return scopes;
}
}  // namespace

namespace OnAction {
bool Exists(const CString& name)
{
    for (const auto& entry : CEventManager::Instance().GetOnActions().GetEntries()) {
        if (entry->GetName() == name)
            return true;
    }
    return false;
}

bool Fire(const CString& name, CCharacter& root, CLandedTitle*, CCharacter*)
{
    if (!Exists(name))
        return false;
    {
        const std::lock_guard<std::mutex> lock(CountLock);
        ++Counts()[name];
    }
    if (const FireListener listener = Listener.load(); listener != nullptr)
        listener(name, root);
    return true;
}

void SetFireListener(FireListener listener)
{
    Listener.store(listener);
}

bool Fire(const CString& name, const SProvinceOnActionScope& scope)
{
    if (!Exists(name))
        return false;
    const std::lock_guard<std::mutex> lock(CountLock);
    ++Counts()[name];
    LastProvinceScopes()[name] = scope;
    return true;
}

const SProvinceOnActionScope* GetLastProvinceScope(const CString& name)
{
    const std::lock_guard<std::mutex> lock(CountLock);
    auto found = LastProvinceScopes().find(name);
    return found == LastProvinceScopes().end() ? nullptr : &found->second;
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
    LastProvinceScopes().clear();
}
}  // namespace OnAction
