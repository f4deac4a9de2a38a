// CWar: its sides and the start date its history gives.
#include "source/war/war.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/war/casusbellitype.h"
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
    if (!Leave(m_Attackers, character))
        return false;
    std::erase_if(m_Joiners, [&character](const SWarJoiner& entry) { return entry.joiner == &character; });
    return true;
}

bool CWar::AddDefender(CCharacter& character)
{
    return Join(m_Defenders, character);
}

bool CWar::RemoveDefender(const CCharacter& character)
{
    if (!Leave(m_Defenders, character))
        return false;
    std::erase_if(m_Joiners, [&character](const SWarJoiner& entry) { return entry.joiner == &character; });
    return true;
}

CCharacter& CWar::GetFirstAttacker() const
{
    return m_Attackers.empty() ? GetNullCharacter() : *m_Attackers.front();
}

CCharacter& CWar::GetFirstDefender() const
{
    return m_Defenders.empty() ? GetNullCharacter() : *m_Defenders.front();
}

void CWar::AddJoiner(CCharacter& joiner, CCharacter& bringer)
{
    for (SWarJoiner& entry : m_Joiners) {
        if (entry.joiner == &joiner) {
            entry.bringer = &bringer;
            return;
        }
    }
    m_Joiners.push_back({&joiner, &bringer});
}

CCharacter& CWar::GetBringerOf(const CCharacter& joiner) const
{
    for (const SWarJoiner& entry : m_Joiners) {
        if (entry.joiner == &joiner)
            return *entry.bringer;
    }
    return GetNullCharacter();
}

bool CWar::IsHostileAgainstOthers() const
{
    return m_CasusBelliType != nullptr && m_CasusBelliType->IsHostileAgainstOthers();
}

bool CWar::IsFullHostility() const
{
    return m_CasusBelliType != nullptr && m_CasusBelliType->IsFullHostility();
}

void CWar::SetCasusBelliType(const CCasusBelliType* type)
{
    m_CasusBelliType = type;
    m_CasusBelli.m_Type = type != nullptr ? type->GetName() : CString();
}

void CWar::SetTargetTitle(const CLandedTitle& title)
{
    m_CasusBelli.m_Title = title.GetKey();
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

CLandedTitle& CWar::GetContestedTitle() const
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr || m_CasusBelli.m_Title.empty())
        return GetNullTitle();
    return titles->FindLandedTitle(m_CasusBelli.m_Title);
}

bool CWar::JoinDefenders(CCharacter& character, bool asLeader)
{
    if (!AddDefender(character))
        return false;
    if (asLeader)
        std::rotate(m_Defenders.begin(), m_Defenders.end() - 1, m_Defenders.end());
    return true;
}

bool CWar::JoinAttackers(CCharacter& character, bool asLeader)
{
    if (!AddAttacker(character))
        return false;
    if (asLeader)
        std::rotate(m_Attackers.begin(), m_Attackers.end() - 1, m_Attackers.end());
    return true;
}

void CWar::ReplaceInCasusBelli(const CCharacter& old, const CCharacter& replacement)
{
    for (uint32_t* reference : {&m_CasusBelli.m_Actor, &m_CasusBelli.m_Recipient, &m_CasusBelli.m_ThirdParty}) {
        if (*reference != 0 && *reference == old.GetId())
            *reference = replacement.GetId();
    }
}
