// CLandedTitle: its religion as the rules change it, and the holy-site mark, kept while some religion holds
// the title holy.
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/title/landedtitle.h"

void CLandedTitle::RefreshHolySiteMark(const CReligion& excluded)
{
    bool held = false;
    for (const CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        if (religion->IsValid() && religion != &excluded && religion->HasHolySite(*this)) {
            held = true;
            break;
        }
    }
    SetFlag(TITLE_FLAG_HOLY_SITE, held);
}

void CLandedTitle::SetReligion(const CReligion& religion)
{
    if (&religion == m_OriginalReligion)
        m_OriginalReligion = &GetNullReligion();
    else if (!m_OriginalReligion->IsValid())
        m_OriginalReligion = m_Religion;
    m_Religion = &religion;
}
