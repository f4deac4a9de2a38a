// CFeaturedCharacter: one entry of dlc_metadata/dlc_characters: a character the front end features.
#pragma once

#include <vector>

#include "korvathlib/date.h"
#include "source/directorysettings/folderdatabase.h"

class CFeaturedCharacter : public CPendingScriptEntry
{
public:
    CFeaturedCharacter(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}

    // The date the character is shown at; 1.1.1 until read.
    CDate GetDate() const { return m_Date; }
    const std::vector<CString>& GetEntries() const { return m_Entries; }

private:
    CDate m_Date = Date_1_1_1;
    std::vector<CString> m_Entries;
};

class CGuardedObjectBase;

// The shared null featured character that failed look-ups return, in read-only memory: index -1, no name, never valid.
CFeaturedCharacter& GetNullFeaturedCharacter();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullFeaturedCharacterStore();
