// CCustomizableLocalisationDatabase: the customizable localisation of localisation/customizable_localisation.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the localised texts' own reader.
class CCustomizableLocalisationDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CCustomizableLocalisationDatabase& Instance();

    CCustomizableLocalisationDatabase();
};
