// CAlternateStartSettings: the random-world settings of common/alternate_start.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the random world's own reader.
class CAlternateStartSettings : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CAlternateStartSettings& Instance();

    CAlternateStartSettings();
};
