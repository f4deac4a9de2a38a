// The reload listener of the game constants.
#include "source/defines/definesreloadlistener.h"

#include "source/defines/definesloader.h"

bool CDefinesReloadListener::OnReload()
{
    return LoadDefines();
}

bool RegisterDefinesReloadListener()
{
    static CDefinesReloadListener* listener = [] {
        auto* created = new CDefinesReloadListener;
        RegisterGuiReloadListener("defines", created);
        return created;
    }();
    return listener->OnReload();
}
