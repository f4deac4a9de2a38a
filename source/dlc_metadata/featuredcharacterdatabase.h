// CFeaturedCharacterDatabase: the featured characters of dlc_metadata/dlc_characters, a folder-bound database.
#pragma once

#include "source/dlc_metadata/featuredcharacter.h"

using CFeaturedCharacterDatabase = CFolderDatabase<CFeaturedCharacter>;

// Makes the program's database for its folder, replacing an earlier one.
CFeaturedCharacterDatabase& CreateFeaturedCharacterDatabase();
// Null before CreateFeaturedCharacterDatabase.
CFeaturedCharacterDatabase* GetFeaturedCharacterDatabase();
