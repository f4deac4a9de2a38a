// CDynastyDatabase: the program's database, its folder and the dynasties by id.
#include "source/dynasty/dynastydatabase.h"

#include <string>

#include "source/directorysettings/contentfolder.h"
#include "source/dynasty/dynasty.h"

CDynastyDatabase& CDynastyDatabase::Instance()
{
    static CDynastyDatabase database;
    return database;
}

CDynastyDatabase::CDynastyDatabase() : CFolderDatabase(FOLDER_COMMON_DYNASTIES)
{
}

CDynastyDatabase::~CDynastyDatabase() = default;

CDynasty& CDynastyDatabase::GetDynasty(int32_t id) const
{
    if (auto found = m_Dynasties.find(id); found != m_Dynasties.end())
        return *found->second;
    const CString key = std::to_string(id);
    for (const auto& entry : GetEntries()) {
        if (entry->GetName() == key)
            return *m_Dynasties.emplace(id, std::make_unique<CDynasty>(key)).first->second;
    }
    return GetNullDynasty();
}
