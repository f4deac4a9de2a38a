// SubUnit: a regiment: troops of the eight troop types raised from one holding, with their morale and
// leader.
#pragma once

#include <cstdint>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"
#include "source/militarycomposition/militarycomposition.h"

class CCharacter;
class CLandedTitle;
class CProvince;
class CUnit;

class SubUnit : public CPersistent
{
public:
    // Full morale.
    static constexpr int32_t FullMorale = 1000;

    // A new regiment without owner, home or leader.
    SubUnit();
    SubUnit(const SubUnit&) = delete;
    SubUnit& operator=(const SubUnit&) = delete;

    // False only for the shared null regiment.
    virtual bool IsValid() const { return true; }

    // The handle of the holding it was raised from; -1 for none.
    uint32_t GetHomeHolding() const { return m_HomeHolding; }
    void SetHomeHolding(uint32_t handle) { m_HomeHolding = handle; }
    CLandedTitle& GetTitle() const;
    void SetTitle(CLandedTitle& title) { m_Title = &title; }
    // Null while it has no home.
    CProvince* GetHomeProvince() const { return m_HomeProvince; }
    void SetHomeProvince(CProvince* province) { m_HomeProvince = province; }
    const CMilitaryComposition& GetTroops() const { return m_Troops; }
    CMilitaryComposition& AccessTroops() { return m_Troops; }
    CFixedPoint GetMorale() const { return m_Morale; }
    void SetMorale(CFixedPoint morale) { m_Morale = morale; }
    CCharacter& GetLeader() const;
    void SetLeader(CCharacter& leader) { m_Leader = &leader; }
    // The leader setter of play: the old leader no longer leads a regiment and a battle under way hears of
    // the change.
    void ChangeLeader(CCharacter& leader);
    // The character the regiment serves; the null character.
    CCharacter& GetOwner() const;
    void SetOwner(CCharacter& owner) { m_Owner = &owner; }
    // The unit the regiment marches with; null while at home.
    CUnit* GetUnit() const { return m_Unit; }
    void SetUnit(CUnit* unit) { m_Unit = unit; }
    int32_t GetKind() const { return m_Kind; }

    // `type`, the `troops` block and `morale` when not full.
    void WriteMembers(CScriptWriter& writer) const override;
    // `type`, `troops`, `morale` and `leader` (a character id); other keys are unexpected.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CFixedPoint m_Morale = CFixedPoint::FromRaw(FullMorale);
    int32_t m_Kind = 0;
    CProvince* m_HomeProvince = nullptr;
    uint32_t m_HomeHolding = 0xffffffffu;
    // Null: the null title.
    CLandedTitle* m_Title = nullptr;
    CMilitaryComposition m_Troops;
    // Null: the null character.
    CCharacter* m_Leader = nullptr;
    CCharacter* m_Owner = nullptr;
    CUnit* m_Unit = nullptr;
};

// The shared regiment of holdings without a levy; never valid and never written to.
SubUnit& GetNullSubUnit();
