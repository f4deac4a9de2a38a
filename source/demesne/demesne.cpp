// Demesne title order, vassal lists and the shared null demesne.
#include "source/demesne/demesne.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"

namespace {

class CNullDemesne : public CDemesne
{
public:
    CNullDemesne() : CDemesne(GetNullCharacter()) {}
    bool IsValid() const override { return false; }
};

template <class T>
bool EraseFirst(std::vector<T*>& list, const T& item)
{
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

}  // namespace

void CDemesne::AddTitle(CLandedTitle& title)
{
    if (std::find(m_Titles.begin(), m_Titles.end(), &title) != m_Titles.end())
        return;
    auto it = std::find_if(m_Titles.begin(), m_Titles.end(),
                           [&title](const CLandedTitle* held) { return held->GetTier() < title.GetTier(); });
    m_Titles.insert(it, &title);
}

void CDemesne::RemoveTitle(CLandedTitle& title)
{
    EraseFirst(m_Titles, title);
}

bool CDemesne::RemoveDirectVassal(const CCharacter& vassal)
{
    return EraseFirst(m_DirectVassals, vassal);
}

bool CDemesne::RemoveIndirectVassal(const CCharacter& vassal)
{
    return EraseFirst(m_IndirectVassals, vassal);
}

void CDemesne::AddToCourtList(CCharacter& character)
{
    if (IsValid() && std::find(m_Court.begin(), m_Court.end(), &character) == m_Court.end())
        m_Court.push_back(&character);
}

void CDemesne::RemoveFromCourtList(const CCharacter& character)
{
    std::erase(m_Court, &character);
}

void CDemesne::AddEmployeeElsewhere(CCharacter& character)
{
    if (IsValid() &&
        std::find(m_EmployeesElsewhere.begin(), m_EmployeesElsewhere.end(), &character) == m_EmployeesElsewhere.end())
        m_EmployeesElsewhere.push_back(&character);
}

void CDemesne::RemoveEmployeeElsewhere(const CCharacter& character)
{
    std::erase(m_EmployeesElsewhere, &character);
}

bool CDemesne::IsOverLimitCheck() const
{
    if (!IsValid())
        return true;
    const CMap* map = CMap::AccessInstance();
    for (auto it = m_Titles.rbegin(); it != m_Titles.rend(); ++it) {
        const CLandedTitle& title = **it;
        if (title.GetTier() == TITLE_TIER_BARONY && title.GetHolding().IsValid())
            return false;
        if (title.GetTier() == TITLE_TIER_COUNTY && title.GetProvince() != 0 && map != nullptr &&
            !map->GetProvince(title.GetProvince()).GetSettlementHandles().empty())
            return false;
    }
    return true;
}

const CDemesne& GetNullDemesne()
{
    static const CNullDemesne null;
    return null;
}

void CDemesne::SeatCouncillor(const CJobTitle& job, CCharacter& councillor)
{
    for (SCouncilSeat& seat : m_CouncilSeats) {
        if (seat.job == &job) {
            seat.holder = &councillor;
            return;
        }
    }
    m_CouncilSeats.push_back({&job, &councillor});
}

void CDemesne::UnseatCouncillor(const CCharacter& councillor)
{
    for (SCouncilSeat& seat : m_CouncilSeats) {
        if (seat.holder == &councillor)
            seat.holder = &GetNullCharacter();
    }
}

CCharacter& CDemesne::GetSeatHolder(const CJobTitle& job) const
{
    for (const SCouncilSeat& seat : m_CouncilSeats) {
        if (seat.job == &job)
            return *seat.holder;
    }
    return GetNullCharacter();
}

CCharacter& CDemesne::GetDesignatedHeir() const
{
    return m_DesignatedHeir != nullptr ? *m_DesignatedHeir : GetNullCharacter();
}

bool CDemesne::IsInEnforcedPeaceWindow() const
{
    return CCharacter::Today().GetHours() < m_EnforcedPeaceUntil.GetHours();
}
