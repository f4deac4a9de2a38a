// CCurrentGameState: the wonder records of province history, the wonders made from them when play begins,
// and the wonders' monthly update.
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/history.h"
#include "source/gamestate/recordpools.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/wonder/wonder.h"
#include "source/wonder/wondertype.h"

void CCurrentGameState::StoreWonderRecord(const CProvince& province, const SWonderRecord& record)
{
    auto [found, inserted] = m_Registers->wonderRecords.emplace(province.GetId(), record);
    if (!inserted) {
        LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
            << "Wonder already exist in province " << province.GetName() << " in ProvinceHistory" << std::endl;
        found->second = record;
    }
}

SWonderRecord CCurrentGameState::TakeWonderRecord(const CProvince& province)
{
    auto found = m_Registers->wonderRecords.find(province.GetId());
    if (found == m_Registers->wonderRecords.end()) {
        LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
            << "Province " << province.GetName() << " does not have a wonder in ProvinceHistory" << std::endl;
        return SWonderRecord();
    }
    SWonderRecord record = std::move(found->second);
    m_Registers->wonderRecords.erase(found);
    return record;
}

SWonderRecord& CCurrentGameState::GetWonderRecord(const CProvince& province)
{
    auto found = m_Registers->wonderRecords.find(province.GetId());
    if (found != m_Registers->wonderRecords.end())
        return found->second;
    LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
        << "Province " << province.GetName() << " does not have a wonder in ProvinceHistory" << std::endl;
    return m_Registers->wonderRecords[province.GetId()];
}

const SWonderRecord* CCurrentGameState::FindWonderRecord(uint16_t province) const
{
    auto found = m_Registers->wonderRecords.find(province);
    return found != m_Registers->wonderRecords.end() ? &found->second : nullptr;
}

CWonder& CCurrentGameState::CreateWonder(const CProvince& province, const CWonderType& type, int32_t stage)
{
    CRecordPool<CWonder>& pool = m_RecordPools->GetWonders();
    const uint32_t handle = pool.Alloc();
    CWonder& wonder = pool.Resolve(handle);
    if (wonder.IsValid())
        wonder.Init(province.GetId(), type, stage);
    return wonder;
}

void CCurrentGameState::CreateWondersFromHistory()
{
    CMap* map = CMap::AccessInstance();
    const int32_t provinceCount = map != nullptr ? map->GetProvinceCount() : 0;
    const CHistory* history = CHistory::GetInstance();
    const CDate date = history != nullptr && history->IsRunning() ? history->GetDate() : GetCurrentDate();
    // Turning the records into wonders fires no on-action, even when a wonder below throws.
    struct SOnActionsOff
    {
        SOnActionsOff() { CWonder::EnableOnActions(false); }
        ~SOnActionsOff() { CWonder::EnableOnActions(true); }
    } onActionsOff;
    for (const auto& [id, record] : m_Registers->wonderRecords) {
        if (id >= provinceCount) {
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Tried creating wonder in non existent province " << id << " in ProvinceHistory" << std::endl;
            continue;
        }
        if (record.type == nullptr || !record.type->IsValid())
            continue;
        CProvince& province = map->GetProvince(id);
        CWonder& wonder = CreateWonder(province, *record.type, 1);
        if (!wonder.IsValid())
            continue;
        wonder.SetStage(record.stage);
        wonder.SetName(record.name);
        if (!record.description.empty())
            wonder.SetCustomDescription(record.description);
        wonder.SetDamaged(record.damaged);
        for (const CWonderUpgradeType* upgrade : record.upgrades)
            wonder.AddUpgrade(*upgrade);
        wonder.CompleteUpgrades();
        std::vector<SWonderHistoryEntry>& entries = wonder.AccessHistory();
        entries = record.history;
        SWonderHistoryEntry ownership;
        ownership.kind = WONDER_HISTORY_OWNERSHIP;
        ownership.date = date;
        ownership.province = id;
        ownership.first = ownership.second = &province.GetTopLiege();
        entries.push_back(ownership);
    }
    m_Registers->wonderRecords.clear();
}

void CCurrentGameState::UpdateWondersMonthly()
{
    CRecordPool<CWonder>& pool = m_RecordPools->GetWonders();
    std::vector<uint32_t> handles;
    pool.CollectHandles(handles);
    for (uint32_t handle : handles)
        pool.Resolve(handle).UpdateMonthly();
}
