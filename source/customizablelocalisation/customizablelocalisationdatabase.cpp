// CCustomizableLocalisationDatabase: the program's database and its folder.
#include "source/customizablelocalisation/customizablelocalisationdatabase.h"

#include "source/directorysettings/contentfolder.h"

CCustomizableLocalisationDatabase& CCustomizableLocalisationDatabase::Instance()
{
    static CCustomizableLocalisationDatabase database;
    return database;
}

CCustomizableLocalisationDatabase::CCustomizableLocalisationDatabase()
    : CFolderDatabase(FOLDER_LOCALISATION_CUSTOMIZABLE_LOCALISATION)
{
}
