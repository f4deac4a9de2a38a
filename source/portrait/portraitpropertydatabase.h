// CPortraitPropertyDatabase: the portrait properties of interface/portrait_properties, a folder-bound database.
#pragma once

#include "source/portrait/portraitproperty.h"

using CPortraitPropertyDatabase = CFolderDatabase<CPortraitProperty>;

// Makes the program's database for its folder, replacing an earlier one.
CPortraitPropertyDatabase& CreatePortraitPropertyDatabase();
// Null before CreatePortraitPropertyDatabase.
CPortraitPropertyDatabase* GetPortraitPropertyDatabase();
