// CNicknameDatabase: the program's database, its folder and the look-up by key.
#include "source/nickname/nicknamedatabase.h"

#include "source/directorysettings/contentfolder.h"

CNicknameDatabase& CNicknameDatabase::Instance()
{
    static CNicknameDatabase database;
    return database;
}

CNicknameDatabase::CNicknameDatabase() : CFolderDatabase(FOLDER_COMMON_NICKNAMES)
{
}

const CNickname& CNicknameDatabase::FindNickname(const CString& key) const
{
    const CNicknameDefinition* definition = key.empty() ? nullptr : Find(key, 0);
    return definition != nullptr ? definition->GetNickname() : GetNullNickname();
}
