// CDemesne: the titles of a realm named after the house of their holder.
#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

void CDemesne::UpdateDynastyTitleNames(bool force)
{
    if (!force) {
        const CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (state == nullptr || !state->IsGameRunning())
            return;
    }
    if (m_Titles.empty())
        return;
    CLandedTitle& primary = *m_Titles.front();
    if (!primary.IsValid() || primary.GetTier() < 3 || primary.HasFlag(TITLE_FLAG_TEMPORARY))
        return;
    const int32_t option = CGameSettings::Instance()->GetGameRules().GetOption(FindTokenId("dynasty_title_names"));
    const bool off = option >= 0 && option == FindTokenId("off");
    CCharacter& owner = *m_Holder;
    CDynasty& dynasty = owner.GetDynasty();
    const bool ownCulture = owner.GetCulture().HasFlag(CULTURE_DYNASTY_TITLE_NAMES);
    for (CLandedTitle* title : m_Titles) {
        if (!title->GetDynasty().IsValid())
            continue;
        const bool keeps = !off && title->HasFlag(TITLE_FLAG_DYNASTY_TITLE_NAMES) && title == &primary && ownCulture &&
                           &title->GetDynasty() == &dynasty;
        if (!keeps)
            title->SetDynasty(GetNullDynasty());
    }
    if (off || !ownCulture || !dynasty.GetCulture().HasFlag(CULTURE_DYNASTY_TITLE_NAMES))
        return;
    if (primary.GetDynasty().IsValid() || primary.HasFlag(TITLE_FLAG_MERCENARY) || primary.IsRebel() ||
        primary.IsPirate() || primary.HasFlag(TITLE_FLAG_HOLY_ORDER) ||
        !primary.HasFlag(TITLE_FLAG_DYNASTY_TITLE_NAMES))
        return;
    // A house names one title, its highest.
    if (CLandedTitle* named = dynasty.GetDynastyTitle(); named != nullptr && named->IsValid()) {
        if (named->GetTier() >= primary.GetTier())
            return;
        named->SetDynasty(GetNullDynasty());
    }
    primary.SetDynasty(dynasty);
}
