// The session registry: a short list of names and sessions, used on the main thread.
#include "korvathlib/session/sessionregistry.h"

#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"

namespace {

std::vector<std::pair<CString, CSession*>>& Sessions()
{
    static std::vector<std::pair<CString, CSession*>> sessions;
    return sessions;
}

}  // namespace

void RegisterSession(const CString& name, CSession* session)
{
    Sessions().emplace_back(name, session);
}

void UnregisterSession(const CString& name, const CSession* session)
{
    auto& sessions = Sessions();
    for (auto entry = sessions.begin(); entry != sessions.end(); ++entry) {
        if (entry->first == name && entry->second == session) {
            sessions.erase(entry);
            return;
        }
    }
}

CSession* FindSessionByName(const CString& name)
{
    for (const auto& [registered, session] : Sessions()) {
        if (registered == name)
            return session;
    }
    return nullptr;
}

void ClearSessionRegistry()
{
    Sessions().clear();
}
