// COffmapPowerList: the offmap powers of common/offmap_powers.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the offmap powers' own reader.
class COffmapPowerList : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static COffmapPowerList& Instance();

    COffmapPowerList();
};
