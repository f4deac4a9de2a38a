// CCurrentGameState: the pass over the provinces that follows a history replay.
#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"

void CCurrentGameState::ApplyHistoryToProvinces()
{
    CMap* map = CMap::AccessInstance();
    if (map == nullptr)
        return;
    for (int32_t id = 1; id < map->GetProvinceCount(); ++id) {
        CProvince& province = map->GetProvince(id);
        const CLandedTitle& county = province.GetCountyTitle();
        CCharacter& holder = county.GetHolder();
        const bool fullRuler = county.IsValid() && holder.IsValid() && holder.GetRulerData() != nullptr &&
                               holder.GetDeathDate() == Date_1_1_1 && holder.GetRealmBlock() != nullptr;
        CSettlement& capital = province.GetPrimarySettlement();
        if (!fullRuler)
            continue;  // The owner of such a province is computed when asked.
        if (!capital.IsValid())
            holder.EnsureDemesne().AddProvince(province);
        else if (&capital.GetOwner() != &holder)
            holder.EnsureDemesne().AddHolding(capital.GetHandle());
    }
    // Province groups keep no cache yet.
}
