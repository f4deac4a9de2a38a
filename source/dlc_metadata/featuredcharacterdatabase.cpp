// CFeaturedCharacterDatabase: the program's database.
#include "source/dlc_metadata/featuredcharacterdatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CFeaturedCharacterDatabase> FeaturedCharacterDatabaseHolder;
}  // namespace

CFeaturedCharacterDatabase& CreateFeaturedCharacterDatabase()
{
    FeaturedCharacterDatabaseHolder.Install(new CFeaturedCharacterDatabase(FOLDER_DLC_METADATA_DLC_CHARACTERS));
    return *FeaturedCharacterDatabaseHolder.Get();
}

CFeaturedCharacterDatabase* GetFeaturedCharacterDatabase()
{
    return FeaturedCharacterDatabaseHolder.Get();
}
