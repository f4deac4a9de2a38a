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
    m_Fixed.fill(&GetNullOpinionModifier());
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
    for (int32_t slot = 0; slot < FIXED_OPINION_MODIFIER_COUNT; ++slot)
        m_Fixed[size_t(slot)] = &FindOpinionModifier(FixedOpinionModifierKey(EFixedOpinionModifier(slot)));
}

const char* FixedOpinionModifierKey(EFixedOpinionModifier slot)
{
    static constexpr const char* Keys[] = {
#define KORVATH_FIXED_OPINION_KEY(key) #key,
        KORVATH_FIXED_OPINION_MODIFIERS(KORVATH_FIXED_OPINION_KEY)
#undef KORVATH_FIXED_OPINION_KEY
    };
    return slot >= 0 && slot < FIXED_OPINION_MODIFIER_COUNT ? Keys[slot] : "";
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
