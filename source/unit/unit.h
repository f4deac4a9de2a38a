// CUnit: an army or a fleet of the world, with its troops, its place and its owner.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/id/persistentidobject.h"
#include "source/militarycomposition/militarycomposition.h"

class CCharacter;

class CUnit : public CPersistentIdObject
{
public:
    explicit CUnit(bool fleet = false) : m_Fleet(fleet) {}
    CUnit(const CUnit&) = delete;
    CUnit& operator=(const CUnit&) = delete;
    ~CUnit() override = default;

    // A fleet rather than an army.
    bool IsFleet() const { return m_Fleet; }
    bool IsArmy() const { return !m_Fleet; }
    bool IsNavy() const { return m_Fleet; }
    const CMilitaryComposition& GetTroops() const { return m_Troops; }
    CMilitaryComposition& AccessTroops() { return m_Troops; }

    // Set while the in-game view shows the unit on the map.
    bool IsShown() const { return m_Shown; }
    void SetShown(bool shown) { m_Shown = shown; }
    // The province the unit stands in; 0: none.
    uint16_t GetLocation() const { return m_Location; }
    void SetLocation(uint16_t province) { m_Location = province; }
    // The regiments, counted until they are records of their own.
    int32_t GetNumSubUnits() const { return m_SubUnits; }
    void SetNumSubUnits(int32_t count) { m_SubUnits = count; }
    // The owner, found by its identity each time so that a dead owner's unit never points at it; the
    // null character when the identity no longer resolves.
    CCharacter& GetOwner() const;
    void SetOwner(CCharacter& owner);

    // An army's carrying fleet; null when it marches.
    CUnit* GetCarrier() const { return m_Carrier; }
    // A fleet's carried armies, in boarding order.
    const std::vector<CUnit*>& GetCarriedArmies() const { return m_Carried; }
    // The army boards the fleet (both sides keep the link); false for a fleet or an army already aboard.
    bool Embark(CUnit& army);
    // The army leaves its fleet; false when it is not aboard.
    bool Disembark(CUnit& army);
    // The commanders of the three flanks (0 left, 1 centre, 2 right); the null character for an empty one.
    static constexpr int32_t FlankCount = 3;
    CCharacter& GetFlankCommander(int32_t flank) const;
    // Puts the character into the slot (0 .. 2); the previous holder gives up its command.
    void SetFlankCommander(int32_t flank, CCharacter& commander);
    // The name follows the centre commander, else the first flank commander: "<first name>'s army"; empty
    // without commanders.
    void GenerateName();
    const CString& GetName() const { return m_Name; }
    // Set while the unit fights a battle.
    bool IsInCombat() const { return m_InCombat; }
    void SetInCombat(bool fighting) { m_InCombat = fighting; }
    // Raised by a mercenary band or a holy order.
    bool IsMercenaryOrHolyOrder() const { return m_MercenaryOrHolyOrder; }
    void SetMercenaryOrHolyOrder(bool on) { m_MercenaryOrHolyOrder = on; }
    // Loot a fleet carries home.
    CFixedPoint GetWealth() const { return m_Wealth; }
    void SetWealth(CFixedPoint wealth) { m_Wealth = wealth; }

private:
    CMilitaryComposition m_Troops;
    bool m_Fleet;
    bool m_Shown = false;
    uint16_t m_Location = 0;
    int32_t m_SubUnits = 0;
    CPersistentId m_OwnerId;
    CUnit* m_Carrier = nullptr;
    std::vector<CUnit*> m_Carried;
    CFixedPoint m_Wealth;
    CCharacter* m_FlankCommanders[FlankCount] = {};
    CString m_Name;
    bool m_InCombat = false;
    bool m_MercenaryOrHolyOrder = false;
};
