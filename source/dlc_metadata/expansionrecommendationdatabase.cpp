// CExpansionRecommendationDatabase: the program's database.
#include "source/dlc_metadata/expansionrecommendationdatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CExpansionRecommendationDatabase> ExpansionRecommendationDatabaseHolder;
}  // namespace

CExpansionRecommendationDatabase& CreateExpansionRecommendationDatabase()
{
    ExpansionRecommendationDatabaseHolder.Install(
        new CExpansionRecommendationDatabase(FOLDER_DLC_METADATA_DLC_RECOMMENDATIONS));
    return *ExpansionRecommendationDatabaseHolder.Get();
}

CExpansionRecommendationDatabase* GetExpansionRecommendationDatabase()
{
    return ExpansionRecommendationDatabaseHolder.Get();
}
