// CSuggestedCharacter: one entry of dlc_metadata/suggested_characters: a character the game setup suggests.
#pragma once

#include "source/directorysettings/folderdatabase.h"

class CSuggestedCharacter : public CPendingScriptEntry
{
public:
    CSuggestedCharacter(int32_t index, const CString& name) : CPendingScriptEntry(index, name) {}
};
