// CArtifactDatabase: the artifact types of common/artifacts.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the artifacts' own reader.
class CArtifactDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CArtifactDatabase& Instance();

    CArtifactDatabase();
};
