// CCoatOfArmsTemplateDatabase: the program's database and its folder.
#include "source/dynasty/coatofarmstemplatedatabase.h"

#include "source/directorysettings/contentfolder.h"

CCoatOfArmsTemplateDatabase& CCoatOfArmsTemplateDatabase::Instance()
{
    static CCoatOfArmsTemplateDatabase database;
    return database;
}

CCoatOfArmsTemplateDatabase::CCoatOfArmsTemplateDatabase() : CFolderDatabase(FOLDER_INTERFACE_COAT_OF_ARMS)
{
}
