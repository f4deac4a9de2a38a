// CPortraitPropertyDatabase: the program's database.
#include "source/portrait/portraitpropertydatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CPortraitPropertyDatabase> PortraitPropertyDatabaseHolder;
}  // namespace

CPortraitPropertyDatabase& CreatePortraitPropertyDatabase()
{
    PortraitPropertyDatabaseHolder.Install(new CPortraitPropertyDatabase(FOLDER_INTERFACE_PORTRAIT_PROPERTIES));
    return *PortraitPropertyDatabaseHolder.Get();
}

CPortraitPropertyDatabase* GetPortraitPropertyDatabase()
{
    return PortraitPropertyDatabaseHolder.Get();
}
