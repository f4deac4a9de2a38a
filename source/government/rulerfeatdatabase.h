// CRulerFeatDatabase: the ruler feats of moss_tower/ruler_feats, a folder-bound database.
#pragma once

#include "source/government/rulerfeat.h"

using CRulerFeatDatabase = CFolderDatabase<CRulerFeat>;

// Makes the program's database for its folder, replacing an earlier one.
CRulerFeatDatabase& CreateRulerFeatDatabase();
// Null before CreateRulerFeatDatabase.
CRulerFeatDatabase* GetRulerFeatDatabase();
