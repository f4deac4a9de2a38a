// Debug reloads: objects registered under a name are called back when a reload of that name is asked for.
#pragma once

#include "korvathlib/base/cstring.h"

class CGuiReloadListener
{
public:
    virtual ~CGuiReloadListener();
    // Reloads what the listener owns; false when that failed.
    virtual bool OnReload() = 0;
};

// Adds the listener to the list kept under the name; several may share a name. The registry owns it from
// now on and destroys it when the program ends. Main thread only.
void RegisterGuiReloadListener(const CString& name, CGuiReloadListener* listener);
// A name holding ".lua" is first run as a Lua file in the shared state; then every listener of exactly that
// name is called in registration order. True when there is none or all of them succeeded.
bool ReloadGuiFile(const CString& name);
