// CObjective: an objective ended by its owner.
#include "source/objective/objective.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"

void CObjective::End(CCharacter& owner, int32_t, bool)
{
    CCharRealmBlock* block = owner.GetRealmBlock();
    if (block == nullptr)
        return;
    std::vector<std::unique_ptr<CObjective>>& objectives = block->m_Objectives;
    const auto found = std::find_if(objectives.begin(), objectives.end(),
                                    [this](const std::unique_ptr<CObjective>& held) { return held.get() == this; });
    if (found != objectives.end())
        objectives.erase(found);
}
