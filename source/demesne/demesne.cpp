// Demesne title order, vassal lists and the shared null demesne.
#include "source/demesne/demesne.h"

#include <algorithm>

#include "source/character/character.h"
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

const CDemesne& GetNullDemesne()
{
    static const CNullDemesne null;
    return null;
}

bool CDemesne::IsInEnforcedPeaceWindow() const
{
    return CCharacter::Today().GetHours() < m_EnforcedPeaceUntil.GetHours();
}
