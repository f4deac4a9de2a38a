// CHumanPlayerList: appending, finding and removing player records.
#include "source/gamestate/humanplayerlist.h"

#include <algorithm>

#include "source/gamestate/humanplayer.h"

CHumanPlayerList::CHumanPlayerList() = default;

CHumanPlayerList::~CHumanPlayerList() = default;

CHumanPlayer& CHumanPlayerList::Append(const CHumanPlayer& record)
{
    m_Records.push_back(std::make_unique<CHumanPlayer>(record));
    return *m_Records.back();
}

CHumanPlayer* CHumanPlayerList::Find(int32_t machineId) const
{
    for (const std::unique_ptr<CHumanPlayer>& player : m_Records) {
        if (player->GetMachineId() == machineId && !player->IsMarkedForRemoval())
            return player.get();
    }
    return nullptr;
}

bool CHumanPlayerList::Remove(int32_t machineId)
{
    const auto found = std::find_if(m_Records.begin(), m_Records.end(), [machineId](const auto& player) {
        return player->GetMachineId() == machineId && !player->IsMarkedForRemoval();
    });
    if (found == m_Records.end())
        return false;
    if (m_Walkers != 0)
        (*found)->MarkForRemoval();
    else
        m_Records.erase(found);
    return true;
}

void CHumanPlayerList::Clear()
{
    if (m_Walkers == 0)
        m_Records.clear();
    else
        std::for_each(m_Records.begin(), m_Records.end(), [](const auto& player) { player->MarkForRemoval(); });
}

void CHumanPlayerList::EndWalk()
{
    if (--m_Walkers == 0)
        std::erase_if(m_Records,
                      [](const std::unique_ptr<CHumanPlayer>& player) { return player->IsMarkedForRemoval(); });
}
