// CCharacter: family ties and what makes a character concern the local player's messages.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/messagehandler/messagehandler.h"
#include "source/title/landedtitle.h"

namespace {

bool Contains(const std::vector<CCharacter*>& list, const CCharacter* character)
{
    return std::find(list.begin(), list.end(), character) != list.end();
}

// The same valid father or the same valid mother.
bool AreSiblings(const CCharacter& a, const CCharacter& b)
{
    if (&a == &b)
        return false;
    const bool sameFather = a.GetFather().IsValid() && &a.GetFather() == &b.GetFather();
    const bool sameMother = a.GetMother().IsValid() && &a.GetMother() == &b.GetMother();
    return sameFather || sameMother;
}

bool IsParentOf(const CCharacter& parent, const CCharacter& child)
{
    return parent.IsValid() && (&child.GetFather() == &parent || &child.GetMother() == &parent);
}

// Whether target is found on the liege chain above start: each step must rise to a title of a higher tier
// than the one before, and an independent ruler ends it.
bool IsOnBoundedLiegeWalk(const CCharacter& start, const CCharacter& target)
{
    const CCharacter* current = &start.GetLiege();
    int32_t tier = 0;
    for (;;) {
        if (current == &target)
            return true;
        const CCharacter* next = &current->GetLiege();
        if (next == current)
            return false;
        const int32_t nextTier = next->GetPrimaryTitle().GetTier();
        if (nextTier <= tier)
            return false;
        current = next;
        tier = nextTier;
    }
}

}  // namespace

bool CCharacter::IsCloseFamilyOf(const CCharacter& other, bool includeLanded) const
{
    if (!IsValid())
        return false;
    if (this == &other)
        return true;
    if (!includeLanded && GetPrimaryTitle().IsValid())
        return false;
    if (Contains(other.GetSpouses(), this) || Contains(other.GetChildren(), this))
        return true;
    if (IsParentOf(*this, other) || IsParentOf(other, *this) || AreSiblings(*this, other))
        return true;
    return &GetDynasty() == &other.GetDynasty() && &GetEmployer() == &other && GetDynasty().IsValid();
}

bool CCharacter::IsExtendedFamilyOf(const CCharacter& other) const
{
    if (!IsValid())
        return false;
    if (IsCloseFamilyOf(other, true) || AreSiblings(*this, other))
        return true;
    for (const CCharacter* parent : {&other.GetFather(), &other.GetMother()}) {
        if (!parent->IsValid())
            continue;
        // Aunts, uncles and grandparents; then cousins.
        if (AreSiblings(*this, *parent) || IsParentOf(*this, *parent))
            return true;
        for (const CCharacter* grandparent : {&parent->GetFather(), &parent->GetMother()}) {
            if (!grandparent->IsValid())
                continue;
            for (const CCharacter* auntOrUncle : grandparent->GetChildren()) {
                if (auntOrUncle != parent && IsParentOf(*auntOrUncle, *this))
                    return true;
            }
        }
    }
    return false;
}

bool CCharacter::IsSpecialInterest() const
{
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    const CCharPlayerData* data = player.GetPlayerData();
    if (data == nullptr)
        return false;
    const std::vector<CPersistentId>& marked = data->GetSpecialInterests();
    return std::find(marked.begin(), marked.end(), GetPersistentId()) != marked.end();
}

bool CCharacter::IsOfMessageInterest() const
{
    const CCharacter& player = CCurrentGameState::GetLocalCharacter();
    if (!IsValid() || GetRulerData() == nullptr || player.GetRulerData() == nullptr)
        return false;
    if (IsSpecialInterest())
        return true;
    const CMessageHandler& handler = CMessageHandler::Instance();
    switch (handler.m_Dynasty) {
    case 2:
        if (&GetDynasty() == &player.GetDynasty())
            return true;
        break;
    case 1:
        if (IsExtendedFamilyOf(player))
            return true;
        break;
    case 0:
        if (IsCloseFamilyOf(player, false))
            return true;
        break;
    default:
        break;
    }
    if ((handler.m_Liege == 1 && &player.GetLiege() == this) ||
        (handler.m_Liege == 2 && this != &player && IsOnBoundedLiegeWalk(player, *this)))
        return true;
    const bool independent = &GetLiege() == this;
    if ((handler.m_IndependentRulers == 2 && independent) ||
        (handler.m_IndependentRulers == 1 && independent && &GetReligion() == &player.GetReligion()))
        return true;
    if ((handler.m_Vassals == 2 && this != &player && IsOnBoundedLiegeWalk(*this, player)) ||
        (handler.m_Vassals == 1 && &GetLiege() == &player))
        return true;
    return (GetRulerData()->m_Flags1 & RULER1_PRISONER) != 0 && &GetHost() == &player;
}
