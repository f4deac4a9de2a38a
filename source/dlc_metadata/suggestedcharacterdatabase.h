// CSuggestedCharacterDatabase: the suggested characters of dlc_metadata/suggested_characters, a folder-bound database.
#pragma once

#include "source/dlc_metadata/suggestedcharacter.h"

using CSuggestedCharacterDatabase = CFolderDatabase<CSuggestedCharacter>;

// Makes the program's database for its folder, replacing an earlier one.
CSuggestedCharacterDatabase& CreateSuggestedCharacterDatabase();
// Null before CreateSuggestedCharacterDatabase.
CSuggestedCharacterDatabase* GetSuggestedCharacterDatabase();
