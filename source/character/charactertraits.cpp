// CCharacter: the queries over the character's traits.
#include <algorithm>

#include "source/character/character.h"
#include "source/modifier/modifiertypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

const CTrait& CCharacter::GetDeadliestTrait() const
{
    const CTrait* deadliest = &GetDefaultTrait();
    int32_t lowest = 0;
    for (const uint16_t index : m_Traits) {
        const CTrait& trait = CTraitDatabase::Instance().GetTrait(index);
        const int32_t health = std::min(
            {trait.GetValue(MODIFIER_KIND_HEALTH).GetRaw(), trait.GetValue(MODIFIER_KIND_HEALTH_PENALTY).GetRaw(), 0});
        if (health < lowest) {
            lowest = health;
            deadliest = &trait;
        }
    }
    return *deadliest;
}
