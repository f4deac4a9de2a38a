// CArtifactSpawnDatabase: the artifact spawns of common/artifact_spawns, a folder-bound database.
#pragma once

#include "source/artifact/artifactspawn.h"

using CArtifactSpawnDatabase = CFolderDatabase<CArtifactSpawn>;

// Makes the program's database for its folder, replacing an earlier one.
CArtifactSpawnDatabase& CreateArtifactSpawnDatabase();
// Null before CreateArtifactSpawnDatabase.
CArtifactSpawnDatabase* GetArtifactSpawnDatabase();
