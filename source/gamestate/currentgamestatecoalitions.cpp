// CCurrentGameState: the list of coalitions and the day's sweep of the dissolved ones.
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/coalition.h"
#include "source/gamestate/currentgamestateparts.h"

CCoalition& CCurrentGameState::NewCoalition(CLandedTitle& title, CCharacter& target, CCharacter& firstMember)
{
    m_Registers->coalitions.push_back(std::make_unique<CCoalition>(title, target));
    CCoalition& coalition = *m_Registers->coalitions.back();
    coalition.AddMember(firstMember);
    return coalition;
}

const std::vector<std::unique_ptr<CCoalition>>& CCurrentGameState::GetCoalitions() const
{
    return m_Registers->coalitions;
}

void CCurrentGameState::SweepCoalitions()
{
    std::vector<std::unique_ptr<CCoalition>> dissolved;
    std::vector<std::unique_ptr<CCoalition>>& list = m_Registers->coalitions;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->IsActive()) {
            ++it;
            continue;
        }
        dissolved.push_back(std::move(*it));
        it = list.erase(it);
    }
    for (const std::unique_ptr<CCoalition>& coalition : dissolved) {
        // Members still listing it forget it before it goes.
        for (CCharacter* member : std::vector<CCharacter*>(coalition->GetMembers()))
            member->LeaveCoalitionOf(*coalition, false);
        coalition->Detach();
        coalition->SetActive(false);
    }
}
