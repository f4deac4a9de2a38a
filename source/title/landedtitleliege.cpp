// Landed titles: the de facto liege and vassal lists, the base-title walk, baronies and the start-of-campaign
// repair.
#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"

namespace {

// The first title up the de jure chain from the title's de jure liege held by the holder; null when none.
CLandedTitle* FindDeJureTitleHeldBy(const CLandedTitle& title, const CCharacter& holder)
{
    // A chain is never longer than the tiers above a barony; the bound keeps a broken chain from looping.
    int32_t steps = 0;
    for (CLandedTitle* liege = &title.GetDeJureLiege(); liege->IsValid() && steps < TITLE_RANK_COUNT;
         liege = &liege->GetDeJureLiege(), ++steps) {
        if (liege->GetHolder().IsValid() && &liege->GetHolder() == &holder)
            return liege;
    }
    return nullptr;
}

}  // namespace

void CLandedTitle::SetLiege(CLandedTitle& liege, bool update)
{
    if (!IsValid() && liege.IsValid())
        return;
    if (HasFlag(TITLE_FLAG_ADVENTURER) && liege.IsValid())
        return;
    if (IsValid() && liege.IsValid() && liege.GetTier() <= m_Tier)
        return;
    if (m_Liege != nullptr && m_Liege->IsValid()) {
        std::vector<CLandedTitle*>& vassals = m_Liege->m_DeFactoVassals;
        auto it = std::find(vassals.begin(), vassals.end(), this);
        if (it != vassals.end())
            vassals.erase(it);
    }
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    // Before the campaign runs a liege has no date at all: 0, not the default date.
    m_LiegeDate = IsCampaignRunning() ? state->GetCurrentDate() : CDate::FromHours(0);
    m_Liege = &liege;
    if (liege.IsValid())
        liege.AddDeFactoVassal(*this);
    // The realm refresh of a new game (the county's primary settlement, the new liege holder's government)
    // belongs to the provinces and governments, which keep no such state yet.
    (void)update;
}

void CLandedTitle::AddDeFactoVassal(CLandedTitle& title)
{
    if (std::find(m_DeFactoVassals.begin(), m_DeFactoVassals.end(), &title) == m_DeFactoVassals.end())
        m_DeFactoVassals.push_back(&title);
}

void CLandedTitle::RefreshLiege(bool update)
{
    CLandedTitle& primary = m_Holder->GetPrimaryTitle();
    if (!primary.IsValid())
        return;
    if (&primary == this) {
        if (!m_Liege->IsValid())
            return;
        const CCharacter& overlord = m_Liege->GetHolder();
        if (CLandedTitle* held = FindDeJureTitleHeldBy(*this, overlord)) {
            if (held != m_Liege)
                SetLiege(*held, update);
            return;
        }
        SetLiege(overlord.GetPrimaryTitle(), update);
        return;
    }
    if (m_Tier == TITLE_TIER_BARONY && !IsSecondaryBarony()) {
        if (m_Liege != m_DeJureLiege)
            SetLiege(*m_DeJureLiege, update);
        return;
    }
    CLandedTitle* fallback = &GetNullTitle();
    if (primary.GetTier() > m_Tier)
        fallback = &primary;
    else if (primary.GetLiege().IsValid() && primary.GetLiege().GetTier() > m_Tier)
        fallback = &primary.GetLiege();
    CLandedTitle* held = FindDeJureTitleHeldBy(*this, *m_Holder);
    SetLiege(held != nullptr ? *held : *fallback, update);
}

CLandedTitle& CLandedTitle::GetBaseTitle() const
{
    if (!IsValid())
        return GetNullTitle();
    CLandedTitle* root = m_BaseTitle;
    // Each step follows a title made earlier, so a chain ends; the bound guards a broken one.
    for (int32_t steps = 0; root->IsValid() && root->m_BaseTitle->IsValid() && steps < 0x10000; ++steps)
        root = root->m_BaseTitle;
    return *root;
}

bool CLandedTitle::IsPrimaryBarony() const
{
    // A holding outside any province is its own primary one.
    if (m_Tier != TITLE_TIER_BARONY || !m_Holding->IsValid())
        return false;
    const CProvince* province = m_Holding->GetProvince();
    return province == nullptr || &province->GetPrimarySettlement() == m_Holding;
}

bool CLandedTitle::IsSecondaryBarony() const
{
    return m_Tier == TITLE_TIER_BARONY && m_Holding->IsValid() && !IsPrimaryBarony();
}

void CLandedTitle::SetAdventurer(bool adventurer)
{
    SetFlag(TITLE_FLAG_ADVENTURER, adventurer);
    if (!HasFlag(TITLE_FLAG_ADVENTURER) || !m_Liege->IsValid())
        return;
    // The old liege's list loses the title with the link, so that no stale vassal entry stays behind.
    std::vector<CLandedTitle*>& vassals = m_Liege->m_DeFactoVassals;
    auto it = std::find(vassals.begin(), vassals.end(), this);
    if (it != vassals.end())
        vassals.erase(it);
    m_Liege = &GetNullTitle();
}

void CLandedTitle::ValidateAtGameStart()
{
    if (!IsValid())
        return;
    m_Claimants.RemoveIf([](const CCharacter* claimant) {
        return claimant->GetRulerData() == nullptr || !IsLivingForTitles(*claimant);
    });
    if (!m_Holder->IsValid()) {
        if (m_Liege->IsValid())
            SetLiege(GetNullTitle(), true);
        return;
    }
    if (CLandedTitle* held = FindDeJureTitleHeldBy(*this, *m_Holder); held != nullptr && held != m_Liege)
        SetLiege(*held, true);
    const std::vector<CLandedTitle*> vassals = m_DeJureVassals;
    for (CLandedTitle* vassal : vassals) {
        CLandedTitle& current = vassal->GetLiege();
        if (&current == this || &current.GetHolder() != m_Holder)
            continue;
        if (vassal->GetTier() > TITLE_TIER_BARONY || vassal->GetHolding().GetType() == HOLDING_CASTLE)
            vassal->SetLiege(*this, true);
    }
    const std::vector<CLandedTitle*> demesne = m_Holder->GetDemesne().GetTitles();
    for (CLandedTitle* title : demesne)
        title->RefreshLiege(false);
    for (const CLandedTitle* suzerain : m_TributeSuzerains) {
        const char* name = GetName().c_str();
        if (!suzerain->GetHolder().IsValid()) {
            LOG_FORMAT(LOG_KORVATH_ERROR, "%s has %s set as tribute suzerain, but %s has no holder.", name,
                       suzerain->GetName().c_str(), suzerain->GetName().c_str());
        } else if (&suzerain->GetHolder() == m_Holder) {
            LOG_FORMAT(LOG_KORVATH_ERROR,
                       "%s has %s set as tribute suzerain, but both titles are held by the same person (%d).", name,
                       suzerain->GetName().c_str(), int32_t(m_Holder->GetId()));
        }
    }
    if (HasFlag(TITLE_FLAG_NOMAD) && m_Succession != SUCCESSION_NOMAD)
        LOG_FORMAT(LOG_KORVATH_ERROR, "%s is a nomad title but haven't got nomad succession.", GetName().c_str());
}
