// CSettlement: a holding (castle, city, temple, trade post, family palace, tribal, nomad, fort or
// hospital) with its barony title, owner, controller and levy, kept in the settlement table.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "source/gamestate/poolrecord.h"
#include "source/militarycomposition/militarycomposition.h"
#include "source/modifier/modifier.h"
#include "source/modifier/timedmodifier.h"

class CCharacter;
class CLandedTitle;
class CProvince;
class SubUnit;

// The numbers of the holding-type keywords; 9 matches no holding.
enum EHoldingType : int32_t
{
    HOLDING_CASTLE = 0,
    HOLDING_CITY = 1,
    HOLDING_TEMPLE = 2,
    HOLDING_TRADE_POST = 3,
    HOLDING_FAMILY_PALACE = 4,
    HOLDING_TRIBAL = 5,
    HOLDING_NOMAD = 6,
    HOLDING_FORT = 7,
    HOLDING_HOSPITAL = 8,
    HOLDING_NONE = 9,
};

// The keyword of a holding type: "castle" ... "hospital"; "none" for any other number.
const char* HoldingTypeName(int32_t type);
// The number of a keyword token; 9 for any other token.
int32_t HoldingTypeFromToken(int32_t token);
// The keyword token of a holding type; KW_none for any other number.
int32_t HoldingTypeToken(int32_t type);
// The province modifier kind that raises the tax of the type.
int32_t HoldingTaxModifierKind(int32_t type);
// The modifier kind that raises the levy of the type: castle_levy_size for castles and forts, and so on;
// city_levy_size for any type without its own.
int32_t HoldingLevyModifierKind(int32_t type);

// Records are made only by the settlement table, in place in its pages, and never move; everything else
// holds them by handle. A barony's owner is its title's holder; a trade post, fort or hospital keeps its
// own owner.
class CSettlement : public CPoolRecord
{
public:
    // Type none, no title, owner, controller, province or levy.
    CSettlement();
    // The shared null holding.
    static CSettlement& GetNull();
    CSettlement(const CSettlement&) = delete;
    CSettlement& operator=(const CSettlement&) = delete;
    // Clears the holding (detaching it from its province and title) before it goes.
    ~CSettlement() override;

    // Trade posts, forts and hospitals; never the family palace.
    virtual bool IsExtraHolding() const;

    int32_t GetType() const { return m_Type; }
    // Replaces the levy: none for type none, else a new regiment homed here.
    void SetType(int32_t type);
    // Detaches the holding from its province, title and regiments and returns it to type none.
    void Clear(bool flag);

    CLandedTitle& GetBaronyTitle() const;
    // The barony, and its levy's title.
    void SetBaronyTitle(CLandedTitle& title);
    // The barony drops the holding, or is going before it: the holding and its levy keep no link to it.
    void ForgetBaronyTitle();
    // The stored province.
    CProvince* GetProvince() const { return m_Province; }
    void SetProvince(CProvince* province) { m_Province = province; }
    // An extra holding's stored owner, else the barony title's holder (the null character without a
    // valid title).
    CCharacter& GetOwner() const;
    void SetOwner(CCharacter& owner) { m_Owner = &owner; }
    // The occupier; the null character when there is none or its record is gone.
    CCharacter& GetController() const;
    // The controller when it is a valid character, else the owner.
    CCharacter& GetEffectiveController() const;
    // The occupier; a controller equal to the owner is no occupier. forced: also while occupied.
    void SetController(CCharacter& controller, bool forced);
    bool IsOccupied() const;
    const CDate& GetControlDate() const { return m_ControlDate; }
    const CDate& GetBuildTime() const { return m_BuildTime; }
    void SetBuildTime(const CDate& date) { m_BuildTime = date; }

    // The regiment of the holding at home; the null regiment while the type is none.
    SubUnit& GetLevyUnit() const { return *m_Levy; }
    // The regiment the holding records as its own, shut in with it while besieged; the null regiment.
    SubUnit& GetOwnRegiment() const;
    void SetOwnRegiment(SubUnit* regiment) { m_OwnRegiment = regiment; }
    // Its troops.
    const CMilitaryComposition& GetLevy() const;
    CMilitaryComposition& AccessLevy();
    int32_t GetSettlementValue() const { return m_SettlementValue; }
    // What the holding's buildings pass to its holder's liege each month: 0 until buildings are built.
    CFixedPoint GetLiegePrestige() const { return m_LiegePrestige; }
    CFixedPoint GetLiegePiety() const { return m_LiegePiety; }
    void SetLiegeValues(CFixedPoint prestige, CFixedPoint piety)
    {
        m_LiegePrestige = prestige;
        m_LiegePiety = piety;
    }
    void SetSettlementValue(int32_t value) { m_SettlementValue = value; }
    bool IsMaintainingMercenaries() const { return m_MaintainingMercenaries; }

    // The sum of the holding's modifiers, rebuilt by RecalcModifiers.
    const CModifier& GetModifier() const { return m_Modifier; }
    CModifier& AccessModifier() { return m_Modifier; }
    // Rebuilds the sum: government form, holding type, the province's sum (not for hospitals), owner
    // martial and realm levies, capital distance, timed modifiers, tribal and nomad terms; then, while the
    // game is shown or the history builds the world, the home troops' maxima.
    void RecalcModifiers();
    CFixedPoint GetLevySizeBonus() const { return m_LevySizeBonus; }
    CFixedPoint GetGarrisonSizeBonus() const { return m_GarrisonSizeBonus; }

    // Levies. The modifiers the holding's troops are built from, each with its weight (1.000): the
    // holding's sum, the law modifier of its barony's law title, and its holder's religion's unit modifier
    // and home unit modifier (the latter when the province has that religion). The count, at most
    // MaxLevySources.
    static constexpr int32_t MaxLevySources = 10;
    int32_t GetLevySources(const CModifier* (&sources)[MaxLevySources], CFixedPoint (&weights)[MaxLevySources]) const;
    // The garrison: the share of the home troops that never leaves, with the home troops' current men up
    // to its maxima; never galleys.
    CMilitaryComposition GetLevyComposition() const;
    // Writes the holding's levy maxima into the composition (0 for a trade post, fort or hospital; no
    // galleys away from the coast); clamp keeps every current within its maximum.
    void CalcLevyMaximum(CMilitaryComposition& composition, bool clamp) const;
    CFixedPoint GetTribalTaxBonus() const { return m_TribalTaxBonus; }

    // The tax before the province, council, government and loot terms.
    CFixedPoint GetBaseTax() const;
    // The monthly tax income, never below 0. A tooltip is given the detailed explanation, or with
    // detailed off the coloured one-decimal figure.
    CFixedPoint64 CalcTaxIncome(CFixedPoint64& result, CString* tooltip, bool detailed, bool withoutTradeZone,
                                bool withoutLooting, bool withGlobalTax) const;

    // Timed modifiers; days below 0 never expire. refresh: an existing record of the modifier only takes
    // the new expiry.
    void AddTimedModifier(const CKeyedModifier* modifier, int32_t days, uint8_t flag, bool refresh, bool notify);
    void RemoveTimedModifier(const CKeyedModifier* modifier);
    void RemoveTimedModifiers(const CKeyedModifier* modifier, int32_t count);
    const STimedModifier* FindTimedModifier(const char* name);
    const CTimedModifierRecords& GetTimedModifiers() const { return m_TimedModifiers; }
    // A new holder: the occupation modifiers go; "new_administration" and "recently_conquered" come as
    // asked, longer when the owner differs from the province in culture and religion.
    void OnHolderChanged(bool recentlyConquered, bool newAdministration);
    // Monthly: occupation penalties ease as the province takes the owner's culture or religion.
    void UpdateOccupationModifiers();

    // The holding's daily steps in the province passes.
    void DailyCheck();
    void DailyUpdate(const CDate& date);
    void DailyFinish(const CDate& date);

    // The holding's block: type, dates, occupier, owner, levy, leader, morale, mercenaries.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The levy's home becomes this holding, its title and province.
    int32_t AfterRead() override;

private:
    void ReplaceLevy(SubUnit* levy);
    void BindLevy();
    // The rebuild's last steps: the home troops' maxima become the levy's and the garrison's, and the
    // levy part keeps no more men than it had before.
    void RebuildTroopMaxima(const CMilitaryComposition& oldLevyPart);

    CDate m_BuildTime;
    int32_t m_Type = HOLDING_NONE;
    // Null: the null title.
    CLandedTitle* m_BaronyTitle = nullptr;
    // The occupier by identity: a record that is gone resolves to the null character. Null: none.
    CPersistentId m_ControllerId;
    CCharacter* m_Owner = nullptr;
    CDate m_ControlDate;
    CProvince* m_Province = nullptr;
    // Owned unless it is the null regiment.
    SubUnit* m_Levy;
    // Not owned; null: none.
    SubUnit* m_OwnRegiment = nullptr;
    int32_t m_SettlementValue = 0;
    CFixedPoint m_LiegePrestige;
    CFixedPoint m_LiegePiety;
    bool m_MaintainingMercenaries = false;
    CModifier m_Modifier;
    CModifier m_OwnerMartial{"OWNER_MARTIAL"};
    // Owned records.
    CTimedModifierRecords m_TimedModifiers;
    CFixedPoint m_LevySizeBonus;
    CFixedPoint m_GarrisonSizeBonus;
    CFixedPoint m_TribalLevyBonus;
    CFixedPoint m_TribalGarrisonBonus;
    CFixedPoint m_TribalTaxBonus;
};

class CGuardedObjectBase;

// The holding of every title that has none and of failed look-ups, in read-only memory; never valid.
CSettlement& GetNullSettlement();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullSettlementStore();
