// CProvince: the holdings of a province: slots, adding, removing and destroying holdings, the primary
// holding, the extra holdings and whether a character may found a new holding.
#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

constexpr uint32_t NoProvinceHolding = RECORD_HANDLE_NONE;

int32_t ClampSlots(int32_t count)
{
    return std::clamp(count & 0xff, 1, 7);
}

bool IsPlayRunning()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning();
}

bool IsBaronyHolding(int32_t type)
{
    return type != HOLDING_TRADE_POST && type != HOLDING_FORT && type != HOLDING_HOSPITAL && type != HOLDING_NONE;
}

// Whether the character stands above the other in its liege chain, walking up while tiers rise strictly.
bool IsAboveInChain(const CCharacter& character, const CCharacter& other)
{
    const CCharacter* current = &other;
    int32_t tier = current->GetFirstTitleTier();
    for (int32_t step = 0; step < 16; ++step) {
        const CCharacter& liege = current->GetLiege();
        if (!liege.IsValid() || &liege == current || liege.GetFirstTitleTier() <= tier)
            return false;
        if (&liege == &character)
            return true;
        current = &liege;
        tier = liege.GetFirstTitleTier();
    }
    return false;
}

void AppendLine(CString* tooltip, const char* key)
{
    if (tooltip != nullptr)
        *tooltip += Localize(key) + "\n";
}

}  // namespace

int32_t CProvince::GetMaxSettlements() const
{
    int32_t cap = m_MaxHoldings;
    const CLandedTitle& county = GetCountyTitle();
    if (county.IsValid()) {
        int32_t baronies = 0;
        for (const CLandedTitle* vassal : county.GetDeJureVassals())
            baronies += vassal->GetTier() == TITLE_TIER_BARONY ? 1 : 0;
        cap = std::min(cap, baronies);
    }
    return cap;
}

void CProvince::SetMaxSettlements(int32_t count)
{
    m_MaxHoldings = uint8_t(ClampSlots(count));
    if (m_Template->GetDefaultHoldingSlots() < 0)
        m_Template->SetDefaultHoldingSlots(m_MaxHoldings);
}

void CProvince::GetAllSettlements(std::vector<CSettlement*>& out) const
{
    for (const uint32_t handle : m_Holdings)
        out.push_back(&SettlementByIndex(handle));
    for (const uint32_t handle : {m_Fort, m_Hospital, m_TradePost}) {
        CSettlement& holding = SettlementByIndex(handle);
        if (holding.IsValid())
            out.push_back(&holding);
    }
}

CSettlement& CProvince::GetPrimarySettlement() const
{
    return SettlementByIndex(m_Primary);
}

bool CProvince::CreateSettlement(int32_t type, bool force)
{
    if (int32_t(m_Holdings.size()) >= GetMaxSettlements()) {
        if (!force)
            return false;
        m_MaxHoldings = uint8_t(ClampSlots(GetMaxSettlements() + 1));
        if (m_Template->GetDefaultHoldingSlots() < 0)
            m_Template->SetDefaultHoldingSlots(m_MaxHoldings);
    }
    for (CLandedTitle* barony : GetCountyTitle().GetDeJureVassals()) {
        if (barony->GetTier() != TITLE_TIER_BARONY || barony->GetHolding().IsValid())
            continue;
        const uint32_t handle = ::CreateSettlement(this, type, *barony);
        CSettlement& holding = SettlementByIndex(handle);
        if (!holding.IsValid())
            return false;
        holding.SetBuildTime(CCurrentGameState::GetWorldDate());
        return AddSettlement(handle, -1, true);
    }
    return false;
}

bool CProvince::AddSettlement(uint32_t handle, int32_t position, bool choosePrimary)
{
    CSettlement& holding = SettlementByIndex(handle);
    if (!holding.IsValid())
        return false;
    CLandedTitle& barony = holding.GetBaronyTitle();
    for (const uint32_t other : m_Holdings) {
        if (other == handle)
            return false;
        const CSettlement& existing = SettlementByIndex(other);
        if (existing.IsValid() && barony.IsValid() && &existing.GetBaronyTitle() == &barony)
            return false;
    }
    if (position >= 0 && size_t(position) < m_Holdings.size())
        m_Holdings.insert(m_Holdings.begin() + position, handle);
    else
        m_Holdings.push_back(handle);
    if (m_Holdings.size() > m_MaxHoldings)
        LOG_LINE(LOG_ERROR) << "Too many settlements added to province " << GetName() << std::endl;
    std::erase(m_RemovedHoldings, handle);
    holding.SetProvince(this);
    if (barony.IsValid()) {
        barony.SetHolding(holding);
        barony.SetProvince(m_Id);
        barony.SetFlag(TITLE_FLAG_ACTIVE, true);
    }
    if (holding.GetType() != HOLDING_NOMAD) {
        const CCharacter& holder = GetCountyTitle().GetHolder();
        if (m_Culture == nullptr || !m_Culture->IsValid())
            SetCulture(holder.GetCulture(), false);
        if (m_Religion == nullptr || !m_Religion->IsValid())
            SetReligion(holder.GetReligion(), false);
    }
    if (holding.GetType() == HOLDING_TEMPLE && barony.IsValid() && GetCountyTitle().IsValid())
        MoveHolySites(GetCountyTitle(), barony);
    if (choosePrimary)
        ChoosePrimarySettlement(false);
    return true;
}

void CProvince::MoveHolySites(CLandedTitle& from, CLandedTitle& to)
{
    for (CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        const std::vector<CLandedTitle*>& sites = religion->GetHolySites();
        if (std::find(sites.begin(), sites.end(), &from) != sites.end())
            religion->ReplaceHolySite(from, to);
    }
}

int32_t CProvince::RemoveSettlement(uint32_t handle)
{
    CSettlement& holding = SettlementByIndex(handle);
    if (!holding.IsValid())
        return -1;
    const auto it = std::find(m_Holdings.begin(), m_Holdings.end(), handle);
    const int32_t index = it == m_Holdings.end() ? -1 : int32_t(it - m_Holdings.begin());
    if (it != m_Holdings.end())
        m_Holdings.erase(it);
    CLandedTitle& barony = holding.GetBaronyTitle();
    if (index >= 0 && barony.IsValid()) {
        // The barony leaves its holder's demesne and its de facto liege with the holding.
        barony.ChangeHolder(GetNullCharacter());
        if (barony.GetLiege().IsValid())
            barony.SetLiege(GetNullTitle(), false);
        barony.SetHolding(GetNullSettlement());
        holding.ForgetBaronyTitle();
    }
    const bool keep = GetPrimarySettlement().IsValid() && m_Primary != handle;
    if (m_Primary == handle)
        m_Primary = NoProvinceHolding;
    if (!m_Holdings.empty())
        ChoosePrimarySettlement(keep);
    else
        m_Primary = NoProvinceHolding;
    return index;
}

int32_t CProvince::DestroySettlement(uint32_t handle, bool rechoose, bool keepCulture)
{
    const auto it = std::find(m_Holdings.begin(), m_Holdings.end(), handle);
    const int32_t index = int32_t(it - m_Holdings.begin());
    if (it != m_Holdings.end())
        m_Holdings.erase(it);
    CSettlement& holding = SettlementByIndex(handle);
    if (holding.IsValid()) {
        if (std::find(m_RemovedHoldings.begin(), m_RemovedHoldings.end(), handle) == m_RemovedHoldings.end())
            m_RemovedHoldings.push_back(handle);
        CLandedTitle& barony = holding.GetBaronyTitle();
        if (holding.GetType() == HOLDING_TEMPLE && barony.IsValid()) {
            CLandedTitle* site = &GetCountyTitle();
            for (const uint32_t other : m_Holdings) {
                const CSettlement& temple = SettlementByIndex(other);
                if (temple.IsValid() && temple.GetType() == HOLDING_TEMPLE && temple.GetBaronyTitle().IsValid()) {
                    site = &temple.GetBaronyTitle();
                    break;
                }
            }
            if (site->IsValid())
                MoveHolySites(barony, *site);
        }
        if (rechoose && &barony == &GetCountyTitle() && !m_Holdings.empty())
            MakeSettlementFirst(m_Holdings.front(), -1, true, false);
        else if (m_Primary == handle)
            m_Primary = NoProvinceHolding;
        // Clear forgets the holding in this province's lists; it stays among the removed holdings.
        holding.SetProvince(nullptr);
        holding.Clear(true);
        holding.SetProvince(this);
        if (barony.IsValid() && barony.GetTier() == TITLE_TIER_BARONY)
            barony.ChangeHolder(GetNullCharacter());
    }
    if (!keepCulture) {
        const bool lastIsNomad =
            m_Holdings.size() == 1 && SettlementByIndex(m_Holdings.front()).GetType() == HOLDING_NOMAD;
        if (m_Holdings.empty() || lastIsNomad) {
            SetCulture(GetNullCulture(), false);
            SetReligion(GetNullReligion(), false);
            if (m_Holdings.empty())
                m_Primary = NoProvinceHolding;
        }
    }
    if (m_Primary == NoProvinceHolding && rechoose && !m_Holdings.empty())
        ChoosePrimarySettlement(false);
    RecalcModifiers();
    return index;
}

int32_t CProvince::MakeSettlementFirst(uint32_t handle, int32_t index, bool choosePrimary, bool keep)
{
    auto it = std::find(m_Holdings.begin(), m_Holdings.end(), handle);
    const int32_t had = it == m_Holdings.end() ? -1 : int32_t(it - m_Holdings.begin());
    const uint32_t oldFirst = m_Holdings.empty() ? NoProvinceHolding : m_Holdings.front();
    if (index >= 0 && !m_Holdings.empty()) {
        m_Holdings.erase(m_Holdings.begin());
        if (size_t(index) < m_Holdings.size())
            m_Holdings.insert(m_Holdings.begin() + index, oldFirst);
        else
            m_Holdings.push_back(oldFirst);
    }
    it = std::find(m_Holdings.begin(), m_Holdings.end(), handle);
    if (it != m_Holdings.end())
        std::rotate(m_Holdings.begin(), it, it + 1);
    CSettlement& oldHolding = SettlementByIndex(oldFirst);
    if (!IsPlayRunning() && oldHolding.IsValid() && oldFirst != handle && !m_Holdings.empty()) {
        CSettlement& first = SettlementByIndex(m_Holdings.front());
        const CCharacter& owner = first.GetOwner();
        if (!(owner.IsValid() && owner.IsAliveNow())) {
            CCharacter& previous = oldHolding.GetOwner();
            if (previous.IsValid() && first.GetBaronyTitle().IsValid()) {
                first.GetBaronyTitle().SetFlag(TITLE_FLAG_ACTIVE, true);
                first.GetBaronyTitle().ChangeHolder(previous);
                oldHolding.GetBaronyTitle().ChangeHolder(GetNullCharacter());
            }
        }
    }
    if (choosePrimary)
        ChoosePrimarySettlement(keep);
    else if (!m_Holdings.empty() && m_Holdings.front() == handle)
        m_Primary = handle;
    RecalcModifiers();
    return had;
}

void CProvince::ChoosePrimarySettlement(bool keep)
{
    if (m_Holdings.empty()) {
        m_Primary = NoProvinceHolding;
        return;
    }
    const CCharacter& holder = GetCountyTitle().GetHolder();
    const CSettlement& first = SettlementByIndex(m_Holdings.front());
    if (!keep && holder.GetGovernment().IsNomadic() && first.GetType() != HOLDING_NOMAD &&
        GetMaxSettlements() >= int32_t(m_Holdings.size())) {
        m_Primary = NoProvinceHolding;
        return;
    }
    if (holder.IsValid() && IsPlayRunning()) {
        uint32_t found = NoProvinceHolding;
        for (const uint32_t handle : m_Holdings) {
            if (&SettlementByIndex(handle).GetOwner() == &holder) {
                found = handle;
                break;
            }
        }
        for (int32_t pass = 0; pass < 2 && found == NoProvinceHolding; ++pass) {
            if (pass == 1 && GetPrimarySettlement().IsValid())
                break;
            for (const uint32_t handle : m_Holdings) {
                CSettlement& holding = SettlementByIndex(handle);
                if (!holding.IsValid() || !IsAboveInChain(holder, holding.GetOwner()))
                    continue;
                if (pass == 0 && !holder.GetGovernment().AllowsHoldingType(holding.GetType()))
                    continue;
                holding.GetBaronyTitle().ChangeHolder(const_cast<CCharacter&>(holder));
                found = handle;
                break;
            }
        }
        if (found != NoProvinceHolding) {
            if (m_Holdings.front() != found)
                MakeSettlementFirst(found, -1, false, false);
            m_Primary = found;
            return;
        }
    }
    m_Primary = m_Holdings.front();
}

void CProvince::ClearPrimaryIfSlotsFree()
{
    const auto active = std::count_if(m_Constructions.begin(), m_Constructions.end(),
                                      [](const SSettlementConstruction& construction) { return construction.active; });
    if (int32_t(active) + int32_t(m_Holdings.size()) < GetMaxSettlements())
        m_Primary = NoProvinceHolding;
}

void CProvince::SetTradePost(CSettlement& holding)
{
    if (holding.GetType() == HOLDING_TRADE_POST && !SettlementByIndex(m_TradePost).IsValid())
        m_TradePost = holding.GetHandle();
}

void CProvince::SetFort(CSettlement& holding)
{
    if (holding.GetType() == HOLDING_FORT && !SettlementByIndex(m_Fort).IsValid())
        m_Fort = holding.GetHandle();
}

void CProvince::SetHospital(CSettlement&)
{
    // Hospitals come with content this game does not ship.
}

CSettlement& CProvince::ClearTradePost()
{
    CSettlement& holding = SettlementByIndex(m_TradePost);
    m_TradePost = NoProvinceHolding;
    return holding;
}

CSettlement& CProvince::ClearFort()
{
    CSettlement& holding = SettlementByIndex(m_Fort);
    m_Fort = NoProvinceHolding;
    return holding;
}

CSettlement& CProvince::ClearHospital()
{
    CSettlement& holding = SettlementByIndex(m_Hospital);
    m_Hospital = NoProvinceHolding;
    return holding;
}

bool CProvince::CanBuildHolding(int32_t type, const CCharacter& character, const CSettlement* replaced,
                                CString* tooltip) const
{
    if (type != HOLDING_NONE && !character.GetGovernment().CanBuildHoldingType(type)) {
        AppendLine(tooltip, "CANNOT_BUILD");
        return false;
    }
    if (!IsBaronyHolding(type) || type == HOLDING_NOMAD)
        return false;
    for (const SSettlementConstruction& construction : m_Constructions) {
        if (construction.active && IsBaronyHolding(construction.holdingType))
            return false;
    }
    // Replacing a holding waits for the replacement rules of the holding actions.
    (void)replaced;
    if (int32_t(m_Holdings.size()) >= GetMaxSettlements())
        return false;
    bool freeBarony = false;
    for (const CLandedTitle* barony : GetCountyTitle().GetDeJureVassals()) {
        if (barony->GetTier() == TITLE_TIER_BARONY && !barony->GetHolding().IsValid()) {
            freeBarony = barony->IsValid();
            break;
        }
    }
    if (!freeBarony)
        return false;
    bool present[3] = {};
    bool tribal = false;
    for (const uint32_t handle : m_Holdings) {
        const CSettlement& holding = SettlementByIndex(handle);
        if (!holding.IsValid())
            continue;
        tribal = tribal || holding.GetType() == HOLDING_TRIBAL;
        if (holding.GetType() <= HOLDING_TEMPLE)
            present[holding.GetType()] = true;
    }
    if (type == HOLDING_TRIBAL && tribal) {
        AppendLine(tooltip, "ONLY_ONE_TRIBAL");
        return false;
    }
    if (type <= HOLDING_TEMPLE && NDefines::NTitle::ENFORCE_ONE_OF_EACH_HOLDING != 0 && present[type] &&
        !(present[0] && present[1] && present[2])) {
        AppendLine(tooltip, "MUST_BUILD_RIGHT_TYPE");
        return false;
    }
    const CCharacter& holder = GetCountyTitle().GetHolder();
    return &character == &holder || (holder.IsValid() && IsAboveInChain(character, holder));
}
