// CWar: its sides and the start date its history gives.
#include "source/war/war.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/war/warhistory.h"

namespace {
bool Join(std::vector<CCharacter*>& side, CCharacter& character)
{
    if (std::find(side.begin(), side.end(), &character) != side.end())
        return false;
    side.push_back(&character);
    return true;
}

bool Leave(std::vector<CCharacter*>& side, const CCharacter& character)
{
    auto found = std::find(side.begin(), side.end(), &character);
    if (found == side.end())
        return false;
    side.erase(found);
    return true;
}
}  // namespace

bool CWar::AddAttacker(CCharacter& character)
{
    return Join(m_Attackers, character);
}

bool CWar::RemoveAttacker(const CCharacter& character)
{
    return Leave(m_Attackers, character);
}

bool CWar::AddDefender(CCharacter& character)
{
    return Join(m_Defenders, character);
}

bool CWar::RemoveDefender(const CCharacter& character)
{
    return Leave(m_Defenders, character);
}

CCharacter& CWar::GetFirstAttacker() const
{
    return m_Attackers.empty() ? GetNullCharacter() : *m_Attackers.front();
}

CWar::CWar(const CString& name) : m_Name(name)
{
}

CWar::~CWar() = default;

void CWar::AdoptHistory(std::unique_ptr<CWarHistory> history)
{
    m_History = history.get();
    m_OwnedHistory = std::move(history);
}

CDate CWar::GetStartDate() const
{
    if (m_History != nullptr) {
        for (const CHistoryNode* child : m_History->GetEntries()) {
            if (child->GetDate().GetYear() >= 2)
                return child->GetDate();
        }
    }
    return Date_1_1_1;
}
