// Landed titles: holder changes, liege titles, holdings and the shared null title.
#include "source/title/landedtitle.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/demesne/demesne.h"
#include "source/settlement/settlement.h"

namespace {

class CNullTitle : public CLandedTitle
{
public:
    CNullTitle() : CLandedTitle(CString(), 0, 0) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CLandedTitle::CLandedTitle(const CString& key, int32_t tier, uint16_t id)
    : m_Key(key), m_Tier(tier), m_Id(id), m_Holder(&GetNullCharacter()), m_Holding(&GetNullSettlement())
{
}

void CLandedTitle::SetDeJureLiegeTitle(CLandedTitle& liege)
{
    if (IsValid())
        m_DeJureLiegeTitle = liege.IsValid() && &liege != this ? &liege : nullptr;
}

void CLandedTitle::ChangeHolder(CCharacter& holder)
{
    if (!IsValid() || &holder == m_Holder)
        return;
    if (CCharRealmBlock* block = m_Holder->GetRealmBlock()) {
        block->m_Demesne->RemoveTitle(*this);
    } else {
        std::vector<CLandedTitle*>& own = m_Holder->AccessOwnTitles();
        own.erase(std::remove(own.begin(), own.end(), this), own.end());
    }
    m_Holder = &holder;
    if (holder.IsValid())
        holder.EnsureDemesne().AddTitle(*this);
}

void CLandedTitle::SetLiegeTitle(CLandedTitle& liege)
{
    if (IsValid())
        m_LiegeTitle = liege.IsValid() ? &liege : nullptr;
}

void CLandedTitle::SetHolding(CSettlement& holding)
{
    if (!IsValid())
        return;
    m_Holding = &holding;
    m_FamilyPalace = holding.GetType() == HOLDING_FAMILY_PALACE;
}

void CLandedTitle::SetStatus(uint8_t bits, bool on)
{
    if (IsValid())
        m_Status = on ? uint8_t(m_Status | bits) : uint8_t(m_Status & ~bits);
}

void CLandedTitle::SetFlags(uint8_t bits, bool on)
{
    if (IsValid())
        m_Flags = on ? uint8_t(m_Flags | bits) : uint8_t(m_Flags & ~bits);
}

CLandedTitle& GetNullTitle()
{
    static CNullTitle null;
    return null;
}
