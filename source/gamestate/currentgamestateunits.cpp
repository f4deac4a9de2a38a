// CCurrentGameState: the removal of armies and fleets, at once or queued for the end of the day.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/unit/unit.h"

namespace {

bool UnitListHolds(const CDemesne& demesne, const CUnit& unit)
{
    const std::vector<CUnit*>& units = demesne.GetUnits();
    return std::find(units.begin(), units.end(), &unit) != units.end();
}

CProvince* UnitProvince(const CUnit& unit)
{
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr || unit.GetLocation() == 0 || unit.GetLocation() >= map->GetProvinceCount())
        return nullptr;
    return map->GetProvinces()[unit.GetLocation()].get();
}

// Loot comes home when a holding of the fleet's province belongs to the same realm as the fleet.
void UnloadFleetWealth(const CUnit& fleet)
{
    const CFixedPoint wealth = fleet.GetWealth();
    if (wealth.GetRaw() <= 0)
        return;
    CCharacter& owner = fleet.GetOwner();
    const CProvince* province = UnitProvince(fleet);
    if (province == nullptr || !owner.IsValid())
        return;
    const CCharacter& realm = owner.GetTopLiege(false);
    bool home = false;
    for (const uint32_t handle : province->GetSettlementHandles()) {
        const CSettlement& holding = SettlementByIndex(handle);
        if (holding.GetType() == HOLDING_NONE)
            continue;
        const CCharacter& holder = holding.GetOwner();
        if (holder.IsValid() && &holder.GetTopLiege(false) == &realm) {
            home = true;
            break;
        }
    }
    if (!home)
        return;
    // Thousandths to the money scale of 32768, truncated toward zero.
    CCharRulerData& ruler = owner.EnsureRulerData();
    ruler.m_Money[MONEY_WEALTH] =
        ruler.m_Money[MONEY_WEALTH] + CFixedPoint64::FromRaw(int64_t(wealth.GetRaw()) * CFixedPoint64::Scale / 1000);
    const int64_t prestige = int64_t(wealth.GetRaw()) * NDefines::NEconomy::LOOT_PRESTIGE_MULT.GetRaw() / 1000;
    owner.AddPrestige(CFixedPoint::FromRaw(int32_t(prestige)));
}

}  // namespace

void CCurrentGameState::QueueUnitDeletion(const CUnit& unit)
{
    m_Registers->unitDeletions.push(unit.GetPersistentId());
}

void CCurrentGameState::DeleteQueuedUnits()
{
    CPersistentId id;
    while (m_Registers->unitDeletions.try_pop(id)) {
        // A unit queued twice is gone by its second turn; its identity then finds nothing.
        if (CUnit* unit = dynamic_cast<CUnit*>(FindPersistentObject(id)))
            DeleteUnit(*unit, nullptr);
    }
}

CDemesne* CCurrentGameState::FindUnitDemesne(CUnit& unit, CDemesne* demesne)
{
    CCharacter& owner = unit.GetOwner();
    if (demesne == nullptr && owner.GetRealmBlock() != nullptr)
        demesne = &owner.EnsureDemesne();
    if (unit.IsArmy() && unit.GetCarrier() != nullptr)
        return demesne;
    if (demesne != nullptr && UnitListHolds(*demesne, unit))
        return demesne;
    const CProvince* province = UnitProvince(unit);
    LOG_LINE(LOG_KORVATH_ERROR) << "pUnit->GetOwner()->GetDemesne().GetUnits().Contains(pUnit) != true";
    LOG_LINE(LOG_KORVATH_ERROR) << "pUnit->GetOwner(): " << owner.GetNameOfTitleNoId() << " ("
                                << owner.GetPersistentId().GetId() << ") ";
    LOG_LINE(LOG_KORVATH_ERROR) << "pUnit->IsArmy(): " << (unit.IsArmy() ? 1 : 0) << "   pUnit->GetLocation(): "
                                << (province != nullptr ? province->GetName() : CString());
    LOG_LINE(LOG_KORVATH_ERROR) << "pUnit->GetNumSubUnits(): " << unit.GetNumSubUnits();
    // The last character whose list holds the unit is taken; none leaves no list to take it from.
    CDemesne* found = nullptr;
    for (CCharacter* character : m_CharacterManager->GetCharacters()) {
        if (character->GetRealmBlock() == nullptr || !UnitListHolds(character->GetDemesne(), unit))
            continue;
        LOG_LINE(LOG_KORVATH_ERROR) << "Unit is actually in " << character->GetNameOfTitleNoId() << " instead of "
                                    << owner.GetNameOfTitleNoId();
        found = &character->EnsureDemesne();
    }
    return found;
}

void CCurrentGameState::DeleteUnit(CUnit& unit, CDemesne* demesne)
{
    if (unit.IsNavy())
        UnloadFleetWealth(unit);
    // Regiments are disbanded one by one as their own command does, keeping the emptied unit.
    while (unit.GetNumSubUnits() > 0)
        unit.SetNumSubUnits(unit.GetNumSubUnits() - 1);
    if (!unit.IsArmy() || unit.GetCarrier() == nullptr)
        demesne = FindUnitDemesne(unit, demesne);
    else if (demesne == nullptr && unit.GetOwner().GetRealmBlock() != nullptr)
        demesne = &unit.GetOwner().EnsureDemesne();
    if (demesne != nullptr)
        std::erase(demesne->AccessUnits(), &unit);
    if (unit.IsArmy()) {
        if (CUnit* fleet = unit.GetCarrier())
            fleet->Disembark(unit);
    } else {
        const std::vector<CUnit*> carried = unit.GetCarriedArmies();
        for (CUnit* army : carried)
            DeleteUnit(*army, demesne);
    }
    std::erase(m_Registers->units, &unit);
    m_DeletingUnit = true;
    delete &unit;
    m_DeletingUnit = false;
}
