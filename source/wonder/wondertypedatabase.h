// CWonderTypeDatabase: the wonder types of common/wonders, a folder-bound database.
#pragma once

#include "source/wonder/wondertype.h"

using CWonderTypeDatabase = CFolderDatabase<CWonderType>;

// Makes the program's database for its folder, replacing an earlier one.
CWonderTypeDatabase& CreateWonderTypeDatabase();
// Null before CreateWonderTypeDatabase.
CWonderTypeDatabase* GetWonderTypeDatabase();
