// CAlternateStartSettings: the program's database and its folder.
#include "source/alternatestart/alternatestartsettings.h"

#include "source/directorysettings/contentfolder.h"

CAlternateStartSettings& CAlternateStartSettings::Instance()
{
    static CAlternateStartSettings database;
    return database;
}

CAlternateStartSettings::CAlternateStartSettings() : CFolderDatabase(FOLDER_COMMON_ALTERNATE_START)
{
}
