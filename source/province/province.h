// CProvince: the live record of one province id: its county, culture, religion, holdings, winter and
// loot, its save block and its daily passes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"
#include "source/disease/provincedisease.h"
#include "source/modifier/modifier.h"
#include "source/modifier/timedmodifier.h"
#include "source/script/scriptstore.h"

class CCharacter;
class CCulture;
class CHistoryNode;
class CKeyedModifier;
class CLandedTitle;
class CProvinceTechnology;
class CProvinceTemplate;
class CReligion;
class CSettlement;
class CTerrainType;

// A holding being built in a province; the construction work itself comes with buildings.
struct SSettlementConstruction
{
    int32_t holdingType = 9;
    bool active = true;
};

// The map makes one record per id, in id order, and keeps it for the map's life. Holdings live in the
// settlement table and are kept here by handle; the handles of a province resolve to the null holding
// once freed.
class CProvince : public CPersistent
{
public:
    // The daily random table the game state fills before the parallel passes.
    static constexpr int32_t RandomTableSize = 1000;

    // The template of the id is the map's; without a map the province has a template of its own.
    CProvince(uint16_t id, CProvinceTemplate& provinceTemplate);
    CProvince(const CProvince&) = delete;
    CProvince& operator=(const CProvince&) = delete;
    ~CProvince() override;

    // Back to the state before the history: no holdings, culture, religion, winter or loot; county,
    // terrain and holding slots from the template.
    void Reset();

    // Land only: name, culture, religion, max_settlements, winter above 0, the holdings under their
    // barony keys, the extra holdings, loot and primary_settlement.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t AfterRead() override;

    uint16_t GetId() const { return m_Id; }
    CProvinceTemplate& GetTemplate() const { return *m_Template; }
    bool IsLand() const;
    const CString& GetName() const;
    // The number of trade routes through the province; the trade routes enter themselves.
    bool IsOnTradeRoute() const { return m_TradeRouteCount > 0; }
    void SetTradeRouteCount(int32_t count) { m_TradeRouteCount = count; }
    // The diseases in the province, each once.
    const std::vector<CProvinceDisease>& GetDiseases() const { return m_Diseases; }
    // Sets the disease's count, adding the disease when it is not yet listed.
    void SetDiseaseCount(const CDisease& disease, int32_t count);

    CLandedTitle& GetCountyTitle() const;
    // Unbinds the old county, binds the new one (it takes the province id) and gives the template the
    // county when it has none.
    void SetCountyTitle(CLandedTitle& title);
    bool HasNoCounty() const { return m_NoCounty; }
    // Before a game is set up, a province of a nomadic county holder shows the holder's culture; else its
    // own when valid, else the county holder's.
    const CCulture& GetCulture() const;
    // The stored culture, without the rules of GetCulture.
    const CCulture& GetStoredCulture() const;
    // Ignored while the game runs in a province without holdings (none still applies); with notify the
    // local player hears of it as county holder or a liege below the top; keeps the cultures' province
    // counts.
    void SetCulture(const CCulture& culture, bool notify = false);
    const CReligion& GetReligion() const;
    const CReligion& GetStoredReligion() const;
    // As SetCulture; with notify also fires on_county_religion_change with the old religion as FROM.
    void SetReligion(const CReligion& religion, bool notify = false);
    // Who hears of a culture or religion change: the local player's character when it is the county
    // holder or a liege below the top of its chain, within the first maxCharacters of the walk; else null.
    CCharacter* FindChangeMessageRecipient(int32_t maxCharacters) const;
    const CTerrainType* GetTerrain() const { return m_Terrain; }
    // The technology levels of the province and the modifier they give.
    CProvinceTechnology& GetTechnology() const { return *m_Technology; }
    void SetTerrain(const CTerrainType* terrain) { m_Terrain = terrain; }

    // Who controls the province: the controller of the primary holding; without one the fort's
    // controller, an occupied trade post's, else the county holder.
    CCharacter& GetOwner() const;
    // The highest valid title of the county's de facto liege chain (the county itself without a liege).
    CLandedTitle& GetTopLiegeTitle() const;
    // The holder of the highest title of that chain whose holder is valid.
    CCharacter& GetTopTitleHolder() const;

    // Holdings. The barony holdings in slot order.
    const std::vector<uint32_t>& GetSettlementHandles() const { return m_Holdings; }
    // Holdings given up by history and destruction, kept for the next holding the province needs.
    const std::vector<uint32_t>& GetRemovedSettlements() const { return m_RemovedHoldings; }
    // The barony holdings, then the fort, hospital and trade post when valid.
    void GetAllSettlements(std::vector<CSettlement*>& out) const;
    // The primary holding, else the null holding.
    CSettlement& GetPrimarySettlement() const;
    uint32_t GetPrimarySettlementHandle() const { return m_Primary; }
    // The slot count, limited to the county's de jure baronies when the county is valid.
    int32_t GetMaxSettlements() const;
    // The stored slot count.
    int32_t GetMaxHoldings() const { return m_MaxHoldings; }
    // Clamped to 1 .. 7; the template takes it when its default is unset.
    void SetMaxSettlements(int32_t count);
    // A holding of the type in the first free de jure barony; force makes a slot when all are taken.
    bool CreateSettlement(int32_t type, bool force = false);
    // Refused (false) for a holding already here or a second holding of a barony. position -1: at the end.
    bool AddSettlement(uint32_t handle, int32_t position = -1, bool choosePrimary = true);
    // Takes the holding out for another province or barony; the index it had, -1 when absent.
    int32_t RemoveSettlement(uint32_t handle);
    // Destroys the holding; it stays among the removed holdings. Without keepCulture a province left with
    // no holding (or one nomad holding) loses its culture and religion. The index it had, else the size.
    int32_t DestroySettlement(uint32_t handle, bool rechoose, bool keepCulture);
    // Moves the holding to the first slot; index: where the old first holding goes (-1 stays in place).
    int32_t MakeSettlementFirst(uint32_t handle, int32_t index = -1, bool choosePrimary = false, bool keep = false);
    void ChoosePrimarySettlement(bool keep);
    void ClearPrimaryIfSlotsFree();
    void SetTradePost(CSettlement& holding);
    void SetFort(CSettlement& holding);
    void SetHospital(CSettlement& holding);
    CSettlement& ClearTradePost();
    CSettlement& ClearFort();
    CSettlement& ClearHospital();
    // Whether the character may found a holding of the type here; refusals that explain themselves add
    // their localised line to the tooltip.
    bool CanBuildHolding(int32_t type, const CCharacter& character, const CSettlement* replaced = nullptr,
                         CString* tooltip = nullptr) const;
    // Takes the holding out of every list of the province; the holding itself stays.
    void ForgetSettlement(uint32_t handle);
    const std::vector<SSettlementConstruction>& GetConstructions() const { return m_Constructions; }
    std::vector<SSettlementConstruction>& AccessConstructions() { return m_Constructions; }

    // Modifiers. The sum of the province's modifiers, rebuilt by RecalcModifiers (land only), which then
    // rebuilds the holdings' own.
    const CModifier& GetModifier() const { return m_Modifier; }
    void RecalcModifiers();
    // A static modifier by name for days (negative: never expires); an unknown name is logged.
    void AddModifier(const CString& name, int32_t days, uint8_t flag, bool recalc);
    void AddModifierRecord(const CKeyedModifier& modifier, int32_t days, uint8_t flag, bool recalc);
    void RemoveModifier(const CString& name, bool recalc);
    const STimedModifier* FindModifier(const CString& name);
    bool HasModifier(const CKeyedModifier& modifier) const;
    const CTimedModifierRecords& GetTimedModifiers() const { return m_TimedModifiers; }
    // The province's script variables and saved event targets.
    const CScriptStore& GetScriptStore() const { return m_ScriptStore; }
    CScriptStore& AccessScriptStore() { return m_ScriptStore; }
    // Yearly: fires on_province_major_modifier once for each major timed modifier, the modifier's key in
    // the scope's name slot, from the last to the first.
    void YearlyMajorModifierPulse();
    // The province's local_revolt_risk plus the global_revolt_risk of the county holder and its lieges,
    // at most four characters in all.
    CFixedPoint GetRevoltRisk() const;
    // The sources of those values, each character's under its name, and the minimum revolt risk.
    void GetRevoltRiskTooltip(CString& text) const;
    // The winter modifier the last rebuild applied; null without winter.
    const CKeyedModifier* GetSupplyModifier() const { return m_SupplyModifier; }

    uint32_t GetTradePost() const { return m_TradePost; }
    uint32_t GetFort() const { return m_Fort; }
    uint32_t GetHospital() const { return m_Hospital; }

    // 0 none to 3 severe.
    int32_t GetWinter() const { return m_Winter; }
    void SetWinter(int32_t winter) { m_Winter = m_WinterChange = winter; }
    int32_t GetWinterChange() const { return m_WinterChange; }
    CFixedPoint GetLootableGold() const { return m_LootableGold; }
    CFixedPoint GetMaxLootableGold() const { return m_MaxLootableGold; }
    CFixedPoint GetLootProtectedByFort() const { return m_LootProtectedByFort; }
    void SetLoot(CFixedPoint lootable, CFixedPoint maxLootable)
    {
        m_LootableGold = lootable;
        m_MaxLootableGold = maxLootable;
    }

    // The day of the year whose number modulo EVENT_PROCESS_OFFSET equals it rolls the province events.
    uint8_t GetProcessSlot() const { return m_ProcessSlot; }
    // Whether the day of the year (0 to 364) is the province's event day.
    bool IsEventDay(int32_t dayOfYear) const;
    // The events rolled by pass A, fired by the serial pass of the same day.
    const std::vector<CString>& GetPendingEvents() const { return m_PendingEvents; }
    int32_t GetEventRollCount() const { return m_EventRolls; }

    // Pass A (land only, parallel): winter and the event roll, then each holding's first step.
    void DailyCheck(const CDate& date, const int32_t* randomTable);
    // Pass B (land only, parallel): the winter change published, each holding's second step.
    void DailyUpdate(const CDate& date);
    // The serial pass, in id order: broken ownership corrected, each holding's third step.
    void DailyFinish(const CDate& date);
    // The province's work of each month and of each year.
    void MonthlyUpdate();
    void YearlyUpdate();
    // The weekly winter step; true when the winter moved or is about to.
    bool UpdateWinter(const CDate& date, const int32_t* randomTable);

    // The province's own history: the nodes of the history store handed over when play begins, in date
    // order. The store owns them; the province only refers to them.
    const std::vector<CHistoryNode*>& GetHistory() const { return m_History; }
    void AddHistoryEntry(CHistoryNode& entry);
    void ForgetHistory() { m_History.clear(); }
    // The independent ruler above the county holder, by liege links (at most five steps at a time) and up
    // to four overlords; the null character without a county holder.
    CCharacter& GetTopLiege() const;

    // The straight line between the two template origins, in thousandths.
    CFixedPoint DistanceTo(const CProvince& other) const;

private:
    int32_t ReadHolding(CParser& parser, CLandedTitle& barony);
    void CorrectCountyHolder();
    void CorrectBaronyHolders(const CDate& date);
    void FreeHoldings();
    void ApplyTimedModifierValues(const CModifier& modifier, bool add);
    // To the county holder when the local player plays it.
    void PostMajorModifierMessage(const CKeyedModifier& modifier, const char* messageType) const;
    void MoveHolySites(CLandedTitle& from, CLandedTitle& to);

    uint16_t m_Id;
    int32_t m_TradeRouteCount = 0;
    std::vector<CProvinceDisease> m_Diseases;
    CProvinceTemplate* m_Template;
    std::vector<uint32_t> m_Holdings;
    std::vector<uint32_t> m_RemovedHoldings;
    uint32_t m_Primary = 0xffffffffu;
    std::vector<SSettlementConstruction> m_Constructions;
    CModifier m_Modifier;
    CModifier m_CouncillorModifier{"COUNCILLORS"};
    std::unique_ptr<CModifier> m_ExtraModifier;
    // Owned records.
    CTimedModifierRecords m_TimedModifiers;
    CScriptStore m_ScriptStore;
    const CKeyedModifier* m_SupplyModifier = nullptr;
    uint32_t m_TradePost = 0xffffffffu;
    uint32_t m_Fort = 0xffffffffu;
    uint32_t m_Hospital = 0xffffffffu;
    const CCulture* m_Culture = nullptr;
    const CReligion* m_Religion = nullptr;
    // Null: the null title.
    CLandedTitle* m_CountyTitle = nullptr;
    int32_t m_Winter = 0;
    int32_t m_WinterChange = 0;
    bool m_NoCounty = true;
    bool m_NomadCheck = false;
    uint8_t m_MaxHoldings = 0;
    uint8_t m_ProcessSlot = 0;
    std::vector<CString> m_PendingEvents;
    int32_t m_EventRolls = 0;
    CFixedPoint m_LootableGold;
    CFixedPoint m_MaxLootableGold;
    CFixedPoint m_LootProtectedByFort;
    const CTerrainType* m_Terrain = nullptr;
    std::unique_ptr<CProvinceTechnology> m_Technology;
    std::vector<CHistoryNode*> m_History;
};
