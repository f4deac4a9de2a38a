// The reload listener of the game constants.
#include "source/defines/definesreloadlistener.h"

#include "source/converter/converterdefines.h"
#include "source/defines/definesloader.h"

bool CDefinesReloadListener::OnReload()
{
    const bool loaded = LoadDefines();
    // The converter's constants follow the game's; a missing converter file leaves the game's result alone.
    LoadConverterDefines();
    return loaded;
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
