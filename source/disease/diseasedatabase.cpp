// CDiseaseDatabase: the program's database and its folder.
#include "source/disease/diseasedatabase.h"

#include "source/directorysettings/contentfolder.h"

CDiseaseDatabase& CDiseaseDatabase::Instance()
{
    static CDiseaseDatabase database;
    return database;
}

CDiseaseDatabase::CDiseaseDatabase() : CFolderDatabase(FOLDER_COMMON_DISEASE)
{
}
