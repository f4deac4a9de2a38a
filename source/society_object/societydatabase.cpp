// CSocietyDatabase: the program's database, its folder and the look-up by keyword.
#include "source/society_object/societydatabase.h"

#include "korvathlib/lexer/tokenregistry.h"
#include "source/directorysettings/contentfolder.h"

CSocietyDatabase& CSocietyDatabase::Instance()
{
    static CSocietyDatabase database;
    return database;
}

CSocietyDatabase::CSocietyDatabase() : CFolderDatabase(FOLDER_COMMON_SOCIETIES)
{
}

const CSocietyType& CSocietyDatabase::FindSocietyType(int32_t keyword) const
{
    if (keyword <= 0 || keyword > MAX_TOKEN_ID)
        return GetNullSocietyType();
    const CString& key = GetKeywordText(keyword);
    if (key.empty())
        return GetNullSocietyType();
    const CSocietyType* type = Find(key, 0);
    return type != nullptr ? *type : GetNullSocietyType();
}
