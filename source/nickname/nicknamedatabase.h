// CNicknameDatabase: the nicknames of common/nicknames.
#pragma once

#include "source/directorysettings/folderdatabase.h"
#include "source/nickname/nickname.h"

class CNicknameDatabase : public CFolderDatabase<CNicknameDefinition>
{
public:
    // The program's database, created empty on first use.
    static CNicknameDatabase& Instance();

    CNicknameDatabase();

    // Forgets every definition; no character may still bear one of their nicknames.
    void Clear() { m_Entries.clear(); }
    // The nickname of the key; the null nickname for an unknown or empty key.
    const CNickname& FindNickname(const CString& key) const;
};
