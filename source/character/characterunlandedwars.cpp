// CCharacter: the wars of a ruler who became unlanded: a mere participant leaves; a side it led ends as
// invalid or goes on under the instigator of the change.
#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/title/landedtitle.h"
#include "source/war/war.h"

namespace {

// The rising liege chain from the character's liege: each next liege's first title must outrank the
// previous one's, starting from tier 0; it stops at an independent liege.
bool UnlandedWarChainHas(const CCharacter& start, const CCharacter& wanted)
{
    const CCharacter* current = &start;
    int32_t tier = 0;
    while (&current->GetLiege() != current) {
        const CCharacter& liege = current->GetLiege();
        const int32_t liegeTier = liege.GetFirstTitleTier();
        if (liegeTier <= tier)
            return false;
        if (&liege == &wanted)
            return true;
        tier = liegeTier;
        current = &liege;
    }
    return false;
}

bool UnlandedWarListed(const std::vector<CCharacter*>& side, const CCharacter& character)
{
    return std::find(side.begin(), side.end(), &character) != side.end();
}

bool UnlandedWarRunning(const CCurrentGameState& state, const CWar* war)
{
    for (const std::unique_ptr<CWar>& running : state.GetActiveWars()) {
        if (running.get() == war)
            return !war->IsEnding() && !war->IsInvalid();
    }
    return false;
}

}  // namespace

void CCharacter::InvalidateWarsOnUnlanded(CCharacter* newLeader)
{
    const CCharRealmBlock* block = GetRealmBlock();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (block == nullptr || (block->m_Flags & REALM_AT_WAR) == 0 || state == nullptr || state->GetActiveWars().empty())
        return;
    std::vector<CWar*> wars;
    for (const std::unique_ptr<CWar>& war : state->GetActiveWars())
        wars.push_back(war.get());
    for (CWar* war : wars) {
        if (!UnlandedWarRunning(*state, war))
            continue;
        const bool attacker = UnlandedWarListed(war->GetAttackers(), *this);
        const bool defender = UnlandedWarListed(war->GetDefenders(), *this);
        if (attacker && war->GetAttackers().front() != this) {
            war->RemoveAttacker(*this);
            continue;
        }
        if (defender && war->GetDefenders().front() != this) {
            war->RemoveDefender(*this);
            continue;
        }
        if (!attacker && !defender)
            continue;

        const std::vector<CCharacter*>& others = attacker ? war->GetDefenders() : war->GetAttackers();
        CCharacter& opponent = others.empty() ? GetNullCharacter() : *others.front();
        const bool invalid =
            newLeader == nullptr || (opponent.IsValid() && opponent.GetWarWith(*newLeader) != nullptr) ||
            !war->GetContestedTitle().IsValid() ||
            (&opponent != newLeader &&
             (UnlandedWarChainHas(*newLeader, opponent) || UnlandedWarChainHas(opponent, *newLeader))) ||
            !war->GetCasusBelli().CheckConditions();
        if (invalid) {
            const CString reason =
                LocalizeWithVar("WAR_INVALID_CHARACTER_UNLANDED", "CHARACTER", GetTitledName(GetPrimaryTitle(), false));
            war->SetInvalid(reason);
            war->EndAsInvalid(reason);
            continue;
        }

        const CCharacter& oldDefenderLeader =
            war->GetDefenders().empty() ? GetNullCharacter() : *war->GetDefenders().front();
        const bool religionDiffers = &newLeader->GetReligion() != &oldDefenderLeader.GetReligion();
        if (defender) {
            war->ReplaceInCasusBelli(*this, *newLeader);
            war->RemoveDefender(*this);
            war->JoinDefenders(*newLeader, true);
        }
        const std::vector<CCharacter*> defenders = war->GetDefenders();
        for (CCharacter* side : defenders) {
            if (side == newLeader)
                continue;
            if ((religionDiffers && war->IsHolyWar()) || side->IsInCoalitionAgainst(*newLeader))
                war->RemoveDefender(*side);
        }
    }
}
