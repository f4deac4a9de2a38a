// CTributaryTypeDatabase: the tributary types of common/tributary_types, a folder-bound database.
#pragma once

#include "source/tributary/tributarytype.h"

using CTributaryTypeDatabase = CFolderDatabase<CTributaryType>;

// Makes the program's database for its folder, replacing an earlier one.
CTributaryTypeDatabase& CreateTributaryTypeDatabase();
// Null before CreateTributaryTypeDatabase.
CTributaryTypeDatabase* GetTributaryTypeDatabase();
