// CDemesne: the holdings, wonders and provinces a demesne keeps besides its titles.
#include <algorithm>
#include <vector>

#include "source/demesne/demesne.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"

void CDemesne::AddHolding(uint32_t handle)
{
    if (std::find(m_Holdings.begin(), m_Holdings.end(), handle) == m_Holdings.end())
        m_Holdings.push_back(handle);
}

void CDemesne::AddWonder(uint32_t handle)
{
    if (std::find(m_Wonders.begin(), m_Wonders.end(), handle) == m_Wonders.end())
        m_Wonders.push_back(handle);
}

void CDemesne::RemoveWonder(uint32_t handle)
{
    std::erase(m_Wonders, handle);
}

void CDemesne::AddProvince(CProvince& province)
{
    if (std::find(m_Provinces.begin(), m_Provinces.end(), &province) == m_Provinces.end())
        m_Provinces.push_back(&province);
}

CSettlement& CDemesne::GetFirstValidHolding() const
{
    for (const CLandedTitle* title : m_Titles) {
        if (title->GetHolding().IsValid())
            return title->GetHolding();
    }
    return GetNullSettlement();
}
