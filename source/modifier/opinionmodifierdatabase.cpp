// COpinionModifierDatabase: the program's database and its folders.
#include "source/modifier/opinionmodifierdatabase.h"

#include "source/directorysettings/contentfolder.h"

COpinionModifierDatabase& COpinionModifierDatabase::Instance()
{
    static COpinionModifierDatabase database;
    return database;
}

COpinionModifierDatabase::COpinionModifierDatabase()
    : m_OpinionModifiers(FOLDER_COMMON_OPINION_MODIFIERS), m_ReligionModifiers(FOLDER_COMMON_RELIGION_MODIFIERS)
{
}

void COpinionModifierDatabase::Load()
{
    m_OpinionModifiers.Load();
    m_ReligionModifiers.Load();
}

const CReligionModifier& COpinionModifierDatabase::FindReligionModifier(const CString& key) const
{
    for (const auto& entry : m_ReligionModifiers.GetEntries()) {
        if (entry->GetName() == key)
            return *entry;
    }
    return GetNullReligionModifier();
}
