// CScriptedTriggerDatabase: the scripted triggers of common/scripted_triggers.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the script conditions' own reader.
class CScriptedTriggerDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CScriptedTriggerDatabase& Instance();

    CScriptedTriggerDatabase();
};
