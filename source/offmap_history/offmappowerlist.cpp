// COffmapPowerList: the program's database and its folder.
#include "source/offmap_history/offmappowerlist.h"

#include "source/directorysettings/contentfolder.h"

COffmapPowerList& COffmapPowerList::Instance()
{
    static COffmapPowerList database;
    return database;
}

COffmapPowerList::COffmapPowerList() : CFolderDatabase(FOLDER_COMMON_OFFMAP_POWERS)
{
}
