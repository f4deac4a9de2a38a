// CReligionDatabase: the religion groups and religions of common/religions with the features of
// common/religion_features.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the religions' own reader.
class CReligionDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The program's database, created empty on first use.
    static CReligionDatabase& Instance();

    CReligionDatabase();

    // Reads the religion groups, then the religion features.
    void Load();

    const CEntries& GetReligionGroups() const { return m_ReligionGroups; }
    const CEntries& GetFeatures() const { return m_Features; }

private:
    CEntries m_ReligionGroups;
    CEntries m_Features;
};
