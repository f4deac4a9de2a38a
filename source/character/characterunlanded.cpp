// CCharacter: a ruler that has lost its last holding becomes a courtier.
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/currentgamestate.h"

void CCharacter::OnBecomeUnlanded(const std::vector<CCharacter*>& /*vassals*/, CCharacter* target, bool moveToTarget,
                                  CCharacter* /*instigator*/)
{
    // The titles stay with the character until the hand-over of a ruler's land is built.
    if (GetFirstBarony().IsValid() || GetFamilyPalaceTitle().IsValid() || m_RulerData == nullptr ||
        (m_RulerData->m_Flags2 & RULER2_INHERITING) != 0)
        return;
    RefreshRulerState(false);
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (moveToTarget && target != nullptr && target->IsValid() && state != nullptr)
        state->GetCharacterManager().MoveToCourt(*this, *target, *this, false, false, false, false, true);
}
