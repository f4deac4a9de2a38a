// CExpansionRecommendationDatabase: the expansion recommendations of dlc_metadata/dlc_recommendations, a folder-bound
// database.
#pragma once

#include "source/dlc_metadata/expansionrecommendation.h"

using CExpansionRecommendationDatabase = CFolderDatabase<CExpansionRecommendation>;

// Makes the program's database for its folder, replacing an earlier one.
CExpansionRecommendationDatabase& CreateExpansionRecommendationDatabase();
// Null before CreateExpansionRecommendationDatabase.
CExpansionRecommendationDatabase* GetExpansionRecommendationDatabase();
