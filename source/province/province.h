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

class CCharacter;
class CCulture;
class CHistoryNode;
class CLandedTitle;
class CProvinceTechnology;
class CProvinceTemplate;
class CReligion;
class CSettlement;
class CTerrainType;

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

    CLandedTitle& GetCountyTitle() const;
    void SetCountyTitle(CLandedTitle& title);
    bool HasNoCounty() const { return m_NoCounty; }
    const CCulture& GetCulture() const;
    void SetCulture(const CCulture& culture) { m_Culture = &culture; }
    const CReligion& GetReligion() const;
    void SetReligion(const CReligion& religion) { m_Religion = &religion; }
    const CTerrainType* GetTerrain() const { return m_Terrain; }
    // The technology levels of the province and the modifier they give.
    CProvinceTechnology& GetTechnology() const { return *m_Technology; }
    void SetTerrain(const CTerrainType* terrain) { m_Terrain = terrain; }

    // The barony holdings in slot order.
    const std::vector<uint32_t>& GetSettlementHandles() const { return m_Holdings; }
    // The first valid holding, else the null holding.
    CSettlement& GetPrimarySettlement() const;
    int32_t GetMaxSettlements() const { return m_MaxHoldings; }
    void SetMaxSettlements(int32_t count) { m_MaxHoldings = uint8_t(count); }
    // Appends a holding of the province and binds its barony to it.
    void AddSettlement(uint32_t handle);
    // A new holding of the type in the first barony of the county without one; -1 when there is none.
    uint32_t CreateSettlement(int32_t type);
    // Moves the holding to the first slot.
    void MakeSettlementFirst(uint32_t handle);
    // Takes the holding out of every list of the province; the holding itself stays.
    void ForgetSettlement(uint32_t handle);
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
    // The weekly winter step; true when the winter moved or is about to.
    bool UpdateWinter(const CDate& date, const int32_t* randomTable);

    // The province's own history: the nodes of the history store handed over when play begins, in date
    // order. The store owns them; the province only refers to them.
    const std::vector<CHistoryNode*>& GetHistory() const { return m_History; }
    void AddHistoryEntry(CHistoryNode& entry);
    void ForgetHistory() { m_History.clear(); }
    // The top liege of the county's holder; the null character without a county holder.
    CCharacter& GetTopLiege() const;

    // The straight line between the two template origins, in thousandths.
    CFixedPoint DistanceTo(const CProvince& other) const;

private:
    int32_t ReadHolding(CParser& parser, CLandedTitle& barony);
    void CorrectCountyHolder();
    void CorrectBaronyHolders(const CDate& date);
    void FreeHoldings();

    uint16_t m_Id;
    CProvinceTemplate* m_Template;
    std::vector<uint32_t> m_Holdings;
    std::vector<uint32_t> m_RemovedHoldings;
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
