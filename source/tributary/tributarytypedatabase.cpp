// CTributaryTypeDatabase: the program's database.
#include "source/tributary/tributarytypedatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CTributaryTypeDatabase> TributaryTypeDatabaseHolder;
}  // namespace

CTributaryTypeDatabase& CreateTributaryTypeDatabase()
{
    TributaryTypeDatabaseHolder.Install(new CTributaryTypeDatabase(FOLDER_COMMON_TRIBUTARY_TYPES));
    return *TributaryTypeDatabaseHolder.Get();
}

CTributaryTypeDatabase* GetTributaryTypeDatabase()
{
    return TributaryTypeDatabaseHolder.Get();
}
