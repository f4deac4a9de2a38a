// The program-wide registry of reload listeners by name.
#include "korvathlib/graphics/guireloadlistener.h"

#include <map>
#include <memory>
#include <vector>

#include "qvn_core/exception.h"
#include "qvn_core/luainterface.h"

namespace {
std::map<CString, std::vector<std::unique_ptr<CGuiReloadListener>>>& Listeners()
{
    static std::map<CString, std::vector<std::unique_ptr<CGuiReloadListener>>> listeners;
    return listeners;
}
}  // namespace

CGuiReloadListener::~CGuiReloadListener() = default;

void RegisterGuiReloadListener(const CString& name, CGuiReloadListener* listener)
{
    Listeners()[name].emplace_back(listener);
}

bool ReloadGuiFile(const CString& name)
{
    bool reloaded = true;
    if (name.Find(".lua") >= 0) {
        try {
            reloaded = RunLuaFile(GetLuaState(), name, CString()) == 0;
        } catch (const CFileException&) {
            // The file system has logged the missing file.
            reloaded = false;
        }
    }
    const auto found = Listeners().find(name);
    if (found == Listeners().end())
        return reloaded;
    for (const std::unique_ptr<CGuiReloadListener>& listener : found->second)
        reloaded = listener->OnReload() && reloaded;
    return reloaded;
}
