// CArtifactDatabase: the program's database and its folder.
#include "source/artifact/artifactdatabase.h"

#include "source/directorysettings/contentfolder.h"

CArtifactDatabase& CArtifactDatabase::Instance()
{
    static CArtifactDatabase database;
    return database;
}

CArtifactDatabase::CArtifactDatabase() : CFolderDatabase(FOLDER_COMMON_ARTIFACTS)
{
}
