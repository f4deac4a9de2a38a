// CCharacter: the succession run that hands a departing ruler's landed titles to their heirs.
#include <algorithm>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"

namespace {

// The designated heir when it may take the title, else the first of the title's line who may.
CCharacter& ChooseTitleSuccessor(const CLandedTitle& title, CCharacter& designated)
{
    if (designated.IsValid() && designated.IsLivingNotDying())
        return designated;
    for (CCharacter* candidate : title.GetLineOfSuccession()) {
        if (title.CanInherit(*candidate, false))
            return *candidate;
    }
    return GetNullCharacter();
}

}  // namespace

CCharacter& CCharacter::PassOnTitles(CCharacter& heir, bool stillAlive, CPersistentId* primaryHeirId,
                                     std::vector<CCharacter*>* receivers, bool)
{
    CCharacter* primaryHeir = &GetNullCharacter();
    std::vector<CCharacter*> received;
    CCharRulerData* ruler = GetRulerData();
    const bool wasPlayer = ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
    if (ruler != nullptr)
        ruler->m_Flags2 |= RULER2_INHERITING;
    const std::vector<CLandedTitle*> titles = GetDemesne().GetTitles();
    for (CLandedTitle* title : titles) {
        if (&title->GetHolder() != this)
            continue;
        CCharacter& successor = ChooseTitleSuccessor(*title, heir);
        // The holder change also settles the lieges of the new holder and of the title's vassals.
        CHolderChange change;
        change.acquisition = successor.IsValid() ? 1 : 0;
        change.oldHolderDeparted = !stillAlive;
        title->ChangeHolder(successor, change);
        if (!successor.IsValid())
            continue;
        if (!primaryHeir->IsValid())
            primaryHeir = &successor;
        if (std::find(received.begin(), received.end(), &successor) == received.end())
            received.push_back(&successor);
    }
    if (ruler != nullptr)
        ruler->m_Flags2 &= uint8_t(~RULER2_INHERITING);
    for (CCharacter* receiver : received) {
        if (receiver->GetCapital() == 0 && receiver->GetPrimaryTitle().GetProvince() != 0)
            receiver->SetCapitalProvince(receiver->GetPrimaryTitle().GetProvince());
        receiver->RefreshRulerState(false);
    }

    CCharacter* playerHeir = &GetNullCharacter();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (wasPlayer && primaryHeir->IsValid() && state != nullptr) {
        state->SetCharacterHuman(*primaryHeir, GetId());
        playerHeir = primaryHeir;
    }
    if (primaryHeirId != nullptr)
        *primaryHeirId = primaryHeir->GetPersistentId();
    if (receivers != nullptr)
        *receivers = received;
    return *playerHeir;
}
