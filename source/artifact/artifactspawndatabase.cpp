// CArtifactSpawnDatabase: the program's database.
#include "source/artifact/artifactspawndatabase.h"

#include "korvathlib/base/instanceholder.h"
#include "source/directorysettings/contentfolder.h"

namespace {
CInstanceHolder<CArtifactSpawnDatabase> ArtifactSpawnDatabaseHolder;
}  // namespace

CArtifactSpawnDatabase& CreateArtifactSpawnDatabase()
{
    ArtifactSpawnDatabaseHolder.Install(new CArtifactSpawnDatabase(FOLDER_COMMON_ARTIFACT_SPAWNS));
    return *ArtifactSpawnDatabaseHolder.Get();
}

CArtifactSpawnDatabase* GetArtifactSpawnDatabase()
{
    return ArtifactSpawnDatabaseHolder.Get();
}
