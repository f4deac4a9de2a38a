// CSuggestedCharacterDatabase: the program's database.
#include "source/dlc_metadata/suggestedcharacterdatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CSuggestedCharacterDatabase> SuggestedCharacterDatabaseHolder;
}  // namespace

CSuggestedCharacterDatabase& CreateSuggestedCharacterDatabase()
{
    SuggestedCharacterDatabaseHolder.Install(new CSuggestedCharacterDatabase(FOLDER_DLC_METADATA_SUGGESTED_CHARACTERS));
    return *SuggestedCharacterDatabaseHolder.Get();
}

CSuggestedCharacterDatabase* GetSuggestedCharacterDatabase()
{
    return SuggestedCharacterDatabaseHolder.Get();
}
