// CRulerFeatDatabase: the program's database.
#include "source/government/rulerfeatdatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CRulerFeatDatabase> RulerFeatDatabaseHolder;
}  // namespace

CRulerFeatDatabase& CreateRulerFeatDatabase()
{
    RulerFeatDatabaseHolder.Install(new CRulerFeatDatabase(FOLDER_MOSS_TOWER_RULER_FEATS));
    return *RulerFeatDatabaseHolder.Get();
}

CRulerFeatDatabase* GetRulerFeatDatabase()
{
    return RulerFeatDatabaseHolder.Get();
}
