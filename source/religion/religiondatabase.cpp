// CReligionDatabase: the program's database and its folders.
#include "source/religion/religiondatabase.h"

#include "source/directorysettings/contentfolder.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"

CReligionDatabase& CReligionDatabase::Instance()
{
    static CReligionDatabase database;
    return database;
}

CReligionDatabase::CReligionDatabase()
    : m_ReligionGroups(FOLDER_COMMON_RELIGIONS), m_Features(FOLDER_COMMON_RELIGION_FEATURES)
{
}

void CReligionDatabase::Load()
{
    m_ReligionGroups.Load();
    m_Features.Load();
}

CReligionGroup& CReligionDatabase::AddReligionGroup(const CString& key)
{
    m_Groups.push_back(std::make_unique<CReligionGroup>(key));
    return *m_Groups.back();
}

CReligion& CReligionDatabase::AddReligion(const CString& key, CReligionGroup& group)
{
    m_Religions.push_back(std::make_unique<CReligion>(key));
    CReligion& religion = *m_Religions.back();
    if (group.IsValid()) {
        religion.SetGroup(&group);
        group.AddReligion(religion);
    }
    return religion;
}

CReligion* CReligionDatabase::GetReligion(const CString& key) const
{
    for (auto it = m_Religions.rbegin(); it != m_Religions.rend(); ++it) {
        if ((*it)->GetKey() == key)
            return it->get();
    }
    return nullptr;
}

CReligionGroup& CReligionDatabase::GetReligionGroup(const CString& key) const
{
    for (auto it = m_Groups.rbegin(); it != m_Groups.rend(); ++it) {
        if ((*it)->GetKey() == key)
            return **it;
    }
    return GetNullReligionGroup();
}

void CReligionDatabase::ClearReligions()
{
    m_Religions.clear();
    m_Groups.clear();
}
