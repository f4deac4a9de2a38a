// COffmapStatusDatabase: the program's database.
#include "source/offmap_history/offmapstatusdatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<COffmapStatusDatabase> OffmapStatusDatabaseHolder;
}  // namespace

COffmapStatusDatabase& CreateOffmapStatusDatabase()
{
    return OffmapStatusDatabaseHolder.GetOrCreate(
        [] { return new COffmapStatusDatabase(FOLDER_COMMON_OFFMAP_POWERS_STATUSES); });
}

COffmapStatusDatabase* GetOffmapStatusDatabase()
{
    return OffmapStatusDatabaseHolder.Get();
}

void LoadOffmapStatuses()
{
    CreateOffmapStatusDatabase().Load();
}
