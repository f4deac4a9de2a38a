// CSaveConversionDatabase: the save-conversion mappings of common/save_conversion.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the save converter's own reader.
class CSaveConversionDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CSaveConversionDatabase& Instance();

    CSaveConversionDatabase();
};
