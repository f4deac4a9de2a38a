// CCharacter: the bloodlines a character belongs to and the ones it passes on to a child.
#include <vector>

#include "source/bloodline/bloodline.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/recordpool.h"
#include "source/gamestate/recordpools.h"

void CCharacter::GetBloodlines(std::vector<CBloodline*>& bloodlines) const
{
    bloodlines.clear();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !IsValid())
        return;
    state->GetRecordPools().GetBloodlines().ForEach([this, &bloodlines](CBloodline& bloodline) {
        if (bloodline.IsMember(*this))
            bloodlines.push_back(&bloodline);
    });
}

bool CCharacter::CanInheritBloodlineFrom(const CCharacter& parent, const CCharacter& child, const CBloodline& bloodline)
{
    const int32_t inheritance = bloodline.GetInheritance();
    if (inheritance == BLOODLINE_NO_INHERITANCE)
        return false;
    bool override = false;
    if (bloodline.HasMatrilinealOverride()) {
        const CCharacter& father = child.GetFather();
        if (child.IsValid()) {
            override =
                !father.IsValid() || father.IsMatrilinealPartnerOf(child.GetMother()) || father.IsConsortOf(parent);
        } else {
            override = parent.IsMatrilinealPartnerOf(parent.GetLatestSpouse(false)) ||
                       (father.IsValid() && father.IsConsortOf(parent));
        }
    }
    const bool passes = parent.IsFemale() ? inheritance != BLOODLINE_PATRILINEAL || override
                                          : inheritance != BLOODLINE_MATRILINEAL || override;
    return passes || bloodline.GetFounder() == parent.GetPersistentId();
}

void CCharacter::InheritBloodlines(const CCharacter& parent, CCharacter& child)
{
    std::vector<CBloodline*> bloodlines;
    parent.GetBloodlines(bloodlines);
    for (CBloodline* bloodline : bloodlines) {
        if (!CanInheritBloodlineFrom(parent, child, *bloodline) || bloodline->IsMember(child))
            continue;
        if (bloodline->AllowsBastards() || !child.HasBastardTrait())
            bloodline->AddMember(child);
    }
}

void CCharacter::PassBloodlinesTo(CCharacter& child) const
{
    InheritBloodlines(*this, child);
}
