// The reload listener of the game constants: the name "defines" reruns the defines loader, then the
// converter's constants.
#pragma once

#include "korvathlib/graphics/guireloadlistener.h"

class CDefinesReloadListener : public CGuiReloadListener
{
public:
    // The defines loader's result, so that a failed reload is reported as one.
    bool OnReload() override;
};

// What the application does when it is constructed: registers the program's one listener under
// "defines" (the first call only) and loads the constants through it. The loader's result.
bool RegisterDefinesReloadListener();
