// CDecisionDatabase: the program's database, its folder and its settings file.
#include "source/decision/decisiondatabase.h"

#include "source/decision/decision.h"
#include "source/directorysettings/contentfolder.h"
#include "source/title/successionlaws.h"

CDecisionDatabase& CDecisionDatabase::Instance()
{
    static CDecisionDatabase database;
    return database;
}

CDecisionDatabase::CDecisionDatabase() : m_Decisions(FOLDER_DECISIONS), m_Settings(FOLDER_INTERFACE)
{
}

CDecisionDatabase::~CDecisionDatabase() = default;

void CDecisionDatabase::Load()
{
    m_Decisions.Load();
    m_Settings.LoadFile(SettingsFile);
}

CDecision& CDecisionDatabase::AddLaw(const CString& key, uint8_t flags)
{
    m_Laws.push_back(std::make_unique<CDecision>(key, flags));
    return *m_Laws.back();
}

const CDecision& CDecisionDatabase::FindLaw(const CString& key) const
{
    for (auto it = m_Laws.rbegin(); it != m_Laws.rend(); ++it) {
        if ((*it)->GetKey() == key)
            return **it;
    }
    return GetNullDecision();
}

const CDecision& CDecisionDatabase::GetGenderLaw(int32_t gender) const
{
    return FindLaw(GenderLawObjectKey(gender));
}

void CDecisionDatabase::ClearLaws()
{
    m_Laws.clear();
}
