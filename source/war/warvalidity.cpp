// CWar: the invalid mark, the ending of an invalid war and the wind-up of an emptied one.
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/gamestate/workrecord.h"
#include "source/main/gamelogchannel.h"
#include "source/war/war.h"

void CWar::SetInvalid(const CString& reason)
{
    m_Invalid = true;
    m_InvalidReason = reason;
}

bool CWar::CheckValidity(CString& /*reason*/) const
{
    // Casus belli conditions come with the casus belli rules; until then a war keeps its reason.
    return true;
}

void CWar::EndAsInvalid(const CString& reason)
{
    LOG_LINE(LOG_GAME) << "War " << m_Name << " ended as invalid: " << reason;
    m_Ending = true;
    WindUp();
    m_Ending = false;
}

void CWar::WindUp()
{
    const std::vector<CCharacter*> attackers = m_Attackers;
    for (CCharacter* attacker : attackers)
        RemoveAttacker(*attacker);
    const std::vector<CCharacter*> defenders = m_Defenders;
    for (CCharacter* defender : defenders)
        RemoveDefender(*defender);
}

void CWar::MonthlyUpdate()
{
    WorkRecord::Note("war_monthly", uint32_t(m_Attackers.empty() ? 0 : m_Attackers.front()->GetId()));
}
