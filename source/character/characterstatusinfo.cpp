// CCharacter: the status line of character lists and messages.
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/localizationhelpers.h"
#include "source/title/landedtitle.h"

void CCharacter::GetStatusInfo(CString& text, bool withoutRegnalNumber) const
{
    text.clear();
    if (!IsValid())
        return;
    text = GetDisplayName(GetNamingTitle(), nullptr, withoutRegnalNumber);
    if (const CString rank = GetHighestTitleText(); !rank.empty())
        text += "\n" + rank;
    const CCharacter& liege = GetLiege();
    if (&liege != this && liege.IsValid())
        text += "\n" + LocalizeWithVar("STATUS_LIEGE", "LIEGE", liege.GetDisplayName());
    const bool dead = IsMarkedToDie() || (Date_1_1_1 < m_DeathDate && !IsAliveNow());
    text += "\n" + (dead ? GetDeathText() : LocalizeWithVar("STATUS_AGE", "AGE", ToString(GetAge())));
}
