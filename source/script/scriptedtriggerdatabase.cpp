// CScriptedTriggerDatabase: the program's database and its folder.
#include "source/script/scriptedtriggerdatabase.h"

#include "source/directorysettings/contentfolder.h"

CScriptedTriggerDatabase& CScriptedTriggerDatabase::Instance()
{
    static CScriptedTriggerDatabase database;
    return database;
}

CScriptedTriggerDatabase::CScriptedTriggerDatabase() : CFolderDatabase(FOLDER_COMMON_SCRIPTED_TRIGGERS)
{
}
