// CWonderUpgradeTypeDatabase: the wonder upgrade types of common/wonder_upgrades, a folder-bound database.
#pragma once

#include "source/wonder_upgrade/wonderupgradetype.h"

using CWonderUpgradeTypeDatabase = CFolderDatabase<CWonderUpgradeType>;

// Makes the program's database for its folder, replacing an earlier one.
CWonderUpgradeTypeDatabase& CreateWonderUpgradeTypeDatabase();
// Null before CreateWonderUpgradeTypeDatabase.
CWonderUpgradeTypeDatabase* GetWonderUpgradeTypeDatabase();
