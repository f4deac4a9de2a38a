// CWonderTypeDatabase: the program's database.
#include "source/wonder/wondertypedatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CWonderTypeDatabase> WonderTypeDatabaseHolder;
}  // namespace

CWonderTypeDatabase& CreateWonderTypeDatabase()
{
    WonderTypeDatabaseHolder.Install(new CWonderTypeDatabase(FOLDER_COMMON_WONDERS));
    return *WonderTypeDatabaseHolder.Get();
}

CWonderTypeDatabase* GetWonderTypeDatabase()
{
    return WonderTypeDatabaseHolder.Get();
}
