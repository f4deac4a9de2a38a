// COpinionModifierDatabase: the program's database, its folders and its look-up by key.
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
    IndexOpinionModifiers();
}

void COpinionModifierDatabase::ReadOpinionModifiers(CParser& parser)
{
    m_OpinionModifiers.ReadEntries(parser);
    IndexOpinionModifiers();
}

void COpinionModifierDatabase::IndexOpinionModifiers()
{
    m_OpinionIndex.clear();
    for (const auto& entry : m_OpinionModifiers.GetEntries())
        m_OpinionIndex[std::string(entry->GetName().c_str())] = entry.get();
}

const CReligionModifier& COpinionModifierDatabase::FindReligionModifier(const CString& key) const
{
    for (const auto& entry : m_ReligionModifiers.GetEntries()) {
        if (entry->GetName() == key)
            return *entry;
    }
    return GetNullReligionModifier();
}

const COpinionModifier& COpinionModifierDatabase::FindOpinionModifier(const CString& key) const
{
    const auto found = m_OpinionIndex.find(std::string(key.c_str()));
    return found != m_OpinionIndex.end() ? *found->second : GetNullOpinionModifier();
}
