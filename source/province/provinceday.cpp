// CProvince: the three daily passes and the weekly winter step.
#include <algorithm>
#include <array>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

// The winter tendency of each month, and whether winter may ease in it.
constexpr std::array<int32_t, 12> WinterTendency = {-1, -8, -15, -20, -25, -35, -35, -35, -20, -16, -10, -3};
constexpr std::array<bool, 12> WinterNoEasing = {true,  false, false, false, false, false,
                                                 false, false, true,  true,  true,  true};

int32_t DayOfYear(const CDate& date)
{
    return (date.GetHours() - CDate::YearZero) / CDate::HoursPerDay % CDate::DaysPerYear;
}

int32_t TableEntry(const int32_t* table, uint16_t id, int32_t offset)
{
    return table != nullptr ? table[(int32_t(id) + offset) % CProvince::RandomTableSize] : 0;
}

// The province across a border; null without a map.
const CProvince* NeighbourOf(const CProvinceAdjacency& adjacency)
{
    const CMap* map = CMap::AccessInstance();
    const CProvinceTemplate* other = map != nullptr ? map->GetTemplate(adjacency.neighbour) : nullptr;
    return other != nullptr ? other->GetProvince() : nullptr;
}

}  // namespace

bool CProvince::IsEventDay(int32_t dayOfYear) const
{
    // A spread of 0 (the catalogue's default) divides nothing: every province rolls every day.
    const int32_t offset = NDefines::NEngine::EVENT_PROCESS_OFFSET;
    return offset > 0 ? dayOfYear % offset == m_ProcessSlot : true;
}

void CProvince::DailyCheck(const CDate& date, const int32_t* randomTable)
{
    if (m_Id == 0)
        return;
    UpdateWinter(date, randomTable);
    // The province events come with the events' own reader; the day's roll is counted so that the spread
    // over the days holds from the start.
    if (IsEventDay(DayOfYear(date)))
        ++m_EventRolls;
    for (const uint32_t handle : m_Holdings)
        SettlementByIndex(handle).DailyCheck();
}

void CProvince::DailyUpdate(const CDate& date)
{
    if (m_WinterChange != m_Winter)
        m_Winter = m_WinterChange;
    for (const uint32_t handle : m_Holdings)
        SettlementByIndex(handle).DailyUpdate(date);
}

bool CProvince::UpdateWinter(const CDate& date, const int32_t* randomTable)
{
    const int32_t level = m_Template->GetWinterLevel();
    if (level == 0)
        return false;
    const int32_t days = (date.GetHours() - CDate::YearZero) / CDate::HoursPerDay;
    if ((days - 1) % 7 != 0)
        return false;
    const int32_t winter = m_Winter;
    const int32_t month = date.GetMonth() - 1;
    int32_t up = 0;
    int32_t down = 0;
    for (const CProvinceAdjacency& adjacency : m_Template->GetAdjacencies()) {
        const CProvince* neighbour = NeighbourOf(adjacency);
        if (neighbour == nullptr)
            continue;
        if (neighbour->m_Winter > winter)
            up += neighbour->m_Winter - winter;
        else
            down += winter - neighbour->m_Winter;
    }
    int32_t change = (WinterTendency[size_t(month)] + m_Template->GetWinterValue() - 2 * winter) * 2 - down;
    int32_t next = winter;
    if (change > 0) {
        change = change - 3 + 3 * up - 4 * winter * winter - down;
        if (TableEntry(randomTable, m_Id, 3154) % 40 < change && winter < level)
            next = winter == 0 ? 1 : winter == 1 ? 2 : 3;
    } else if (change < 0 && !WinterNoEasing[size_t(month)]) {
        if (TableEntry(randomTable, m_Id, 3165) % 20 < -change - 2 && winter != 0)
            next = winter == 2 ? 1 : winter == 3 ? 2 : 0;
    }
    m_WinterChange = next;
    return m_Winter != m_WinterChange;
}

void CProvince::DailyFinish(const CDate& date)
{
    if (m_NoCounty)
        return;
    m_PendingEvents.clear();
    if (!GetCountyTitle().GetHolder().IsValid())
        CorrectCountyHolder();
    CorrectBaronyHolders(date);
    for (const uint32_t extra : {m_TradePost, m_Fort, m_Hospital})
        SettlementByIndex(extra).DailyFinish(date);
}

void CProvince::CorrectCountyHolder()
{
    CLandedTitle& county = GetCountyTitle();
    LOG_LINE(LOG_ERROR) << "County " << county.GetKey() << " has no holder - correcting!" << std::endl;
    // The de jure chain upwards first, then the neighbours' counties.
    CCharacter* holder = nullptr;
    for (CLandedTitle* title = &county.GetDeJureLiege(); title->IsValid() && holder == nullptr;) {
        if (title->GetHolder().IsValid())
            holder = &title->GetHolder();
        CLandedTitle* next = &title->GetDeJureLiege();
        if (next == title)
            break;
        title = next;
    }
    for (const CProvinceAdjacency& adjacency : m_Template->GetAdjacencies()) {
        if (holder != nullptr)
            break;
        const CProvince* neighbour = NeighbourOf(adjacency);
        if (neighbour != nullptr && neighbour->GetCountyTitle().GetHolder().IsValid())
            holder = &neighbour->GetCountyTitle().GetHolder();
    }
    // Nomadic holders keep a county without holdings; governments tell nomads apart once they exist.
    if (m_Holdings.empty()) {
        LOG_LINE(LOG_ERROR) << "Generating holdings for " << county.GetKey() << std::endl;
        m_MaxHoldings = uint8_t(std::min<size_t>(county.GetDeJureVassals().size(), 4));
        for (const int32_t type : {HOLDING_CASTLE, HOLDING_CITY, HOLDING_TEMPLE})
            CreateSettlement(type);
    }
    if (holder != nullptr)
        county.ChangeHolder(*holder);
}

void CProvince::CorrectBaronyHolders(const CDate& date)
{
    CCharacter& countyHolder = GetCountyTitle().GetHolder();
    const std::vector<uint32_t> holdings = m_Holdings;
    for (const uint32_t handle : holdings) {
        CSettlement& holding = SettlementByIndex(handle);
        if (!holding.IsValid())
            continue;
        CLandedTitle& barony = holding.GetBaronyTitle();
        if (!barony.GetHolder().IsValid() && !barony.HasFlag(TITLE_FLAG_HISTORY_VACANT)) {
            LOG_LINE(LOG_ERROR) << "Settlement title " << barony.GetKey() << " has no holder - correcting!"
                                << std::endl;
            if (countyHolder.IsValid()) {
                barony.ChangeHolder(countyHolder);
                holding.SetController(countyHolder, false);
            }
            if (!barony.GetHolder().IsValid()) {
                // The holding goes; the later holdings skip their day.
                ForgetSettlement(handle);
                FreeSettlement(handle);
                return;
            }
        }
        holding.DailyFinish(date);
    }
}
