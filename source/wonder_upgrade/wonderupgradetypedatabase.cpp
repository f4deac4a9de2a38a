// CWonderUpgradeTypeDatabase: the program's database.
#include "source/wonder_upgrade/wonderupgradetypedatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CWonderUpgradeTypeDatabase> WonderUpgradeTypeDatabaseHolder;
}  // namespace

CWonderUpgradeTypeDatabase& CreateWonderUpgradeTypeDatabase()
{
    WonderUpgradeTypeDatabaseHolder.Install(new CWonderUpgradeTypeDatabase(FOLDER_COMMON_WONDER_UPGRADES));
    return *WonderUpgradeTypeDatabaseHolder.Get();
}

CWonderUpgradeTypeDatabase* GetWonderUpgradeTypeDatabase()
{
    return WonderUpgradeTypeDatabaseHolder.Get();
}
