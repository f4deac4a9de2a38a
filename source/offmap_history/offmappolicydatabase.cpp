// COffmapPolicyDatabase: the program's database.
#include "source/offmap_history/offmappolicydatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<COffmapPolicyDatabase> OffmapPolicyDatabaseHolder;
}  // namespace

COffmapPolicyDatabase& CreateOffmapPolicyDatabase()
{
    return OffmapPolicyDatabaseHolder.GetOrCreate(
        [] { return new COffmapPolicyDatabase(FOLDER_COMMON_OFFMAP_POWERS_POLICIES); });
}

COffmapPolicyDatabase* GetOffmapPolicyDatabase()
{
    return OffmapPolicyDatabaseHolder.Get();
}

void LoadOffmapPolicies()
{
    CreateOffmapPolicyDatabase().Load();
}
