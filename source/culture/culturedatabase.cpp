// CCultureDatabase: the program's database and its folder.
#include "source/culture/culturedatabase.h"

#include "source/culture/culture.h"
#include "source/directorysettings/contentfolder.h"

CCultureDatabase& CCultureDatabase::Instance()
{
    static CCultureDatabase database;
    return database;
}

CCultureDatabase::CCultureDatabase() : CFolderDatabase(FOLDER_COMMON_CULTURES)
{
}

CCultureDatabase::~CCultureDatabase() = default;

CCulture& CCultureDatabase::AddCulture(const CString& key)
{
    m_Cultures.push_back(std::make_unique<CCulture>(key));
    m_Cultures.back()->SetId(int32_t(m_Cultures.size()));
    return *m_Cultures.back();
}

const CCulture& CCultureDatabase::FindCulture(const CString& key) const
{
    for (auto it = m_Cultures.rbegin(); it != m_Cultures.rend(); ++it) {
        if ((*it)->GetKey() == key)
            return **it;
    }
    return GetNullCulture();
}

void CCultureDatabase::ClearCultures()
{
    m_Cultures.clear();
}
