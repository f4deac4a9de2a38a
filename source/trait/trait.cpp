// The counter kind of a trait.
#include "source/trait/trait.h"

int32_t CTrait::GetCounterKind() const
{
    if (m_InheritChance > 0)
        return TRAIT_COUNTER_INHERITABLE;
    if (m_Personality)
        return TRAIT_COUNTER_PERSONALITY;
    if (m_Lifestyle)
        return TRAIT_COUNTER_LIFESTYLE;
    if (m_IsHealth)
        return TRAIT_COUNTER_HEALTH;
    return -1;
}
