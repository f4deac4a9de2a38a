// Landed titles: the holder change through which every title passes from one character to another.
#include <algorithm>
#include <memory>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/lawvote.h"
#include "source/title/titlechangebatch.h"
#include "source/title/titlehistory.h"
#include "source/title/titletypes.h"

namespace {

bool HoldsAnyTitle(const CCharacter& character)
{
    const CCharRealmBlock* block = character.GetRealmBlock();
    return character.GetRulerData() != nullptr && block != nullptr && !block->m_Demesne->GetTitles().empty();
}

bool HasCountyOrPrimaryTitle(const CCharacter& character)
{
    if (!character.IsValid())
        return false;
    for (const CLandedTitle* title : character.GetDemesne().GetTitles()) {
        if (title->GetTier() == TITLE_TIER_COUNTY)
            return true;
    }
    return character.GetPrimaryTitle().IsValid();
}

CProvince* HolderProvince(uint16_t id)
{
    CMap* map = CMap::AccessInstance();
    return map != nullptr && id != 0 && int32_t(id) < map->GetProvinceCount() ? &map->GetProvince(id) : nullptr;
}

void ClearCachedTopLiege(CCharacter& character)
{
    if (CCharRulerData* data = character.GetRulerData())
        data->m_CachedTopLiege = nullptr;
}

}  // namespace

void CLandedTitle::KeepAsOldHolding(CCharacter& oldHolder, CCharacter& newHolder, const CHolderChange& change,
                                    bool running)
{
    // A holder who leaves the scene (at death, or in the history before the campaign runs) keeps the title
    // among its old holdings; a change taken back takes it out of the restored holder's.
    if (!change.oldHolderDeparted || IsTemporary() || !oldHolder.IsValid())
        return;
    const CCharRulerData* ruler = oldHolder.GetRulerData();
    if (running && (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0))
        return;
    if (change.revert)
        newHolder.DropOwnTitle(*this);
    else
        oldHolder.KeepOwnTitle(*this);
}

void CLandedTitle::ChangeHolder(CCharacter& holder)
{
    if (!IsValid() || &holder == m_Holder)
        return;
    MoveBetweenDemesnes(holder);
}

void CLandedTitle::MoveBetweenDemesnes(CCharacter& holder)
{
    MoveBetweenDemesnes(holder, false);
}

void CLandedTitle::MoveBetweenDemesnes(CCharacter& holder, bool departed)
{
    CCharacter& oldHolder = *m_Holder;
    m_Holder = &holder;
    if (oldHolder.GetRealmBlock() != nullptr) {
        oldHolder.RemoveTitle(*this, departed);
    } else {
        std::vector<CLandedTitle*>& own = oldHolder.AccessOwnTitles();
        own.erase(std::remove(own.begin(), own.end(), this), own.end());
    }
    if (holder.IsValid())
        holder.AddTitle(*this);
}

uint16_t CLandedTitle::GetMessageProvince() const
{
    const CLandedTitle* title = this;
    while (title->m_Tier > TITLE_TIER_COUNTY && !title->m_DeJureVassals.empty())
        title = title->m_DeJureVassals.front();
    if (title->m_Tier == TITLE_TIER_COUNTY)
        return title->m_Province;
    if (title->m_Tier == TITLE_TIER_BARONY && title->m_Holding->IsValid()) {
        const CProvince* province = title->m_Holding->GetProvince();
        return province != nullptr ? province->GetId() : 0;
    }
    return 0;
}

void CLandedTitle::ChangeHolder(CCharacter& requested, const CHolderChange& change)
{
    // Phase 1: the batch is open for the whole change; only the outermost one flushes.
    CTitleChangeBatch batch;
    const bool running = IsCampaignRunning();
    CCharacter* newHolder = &requested;
    if (newHolder->IsValid() && !HoldsAnyTitle(*newHolder))
        newHolder->SetGovernment(GetNullGovernment());
    if (running) {
        if (!IsActive())
            newHolder = &GetNullCharacter();
        else if (newHolder->IsValid() && !newHolder->IsAliveNow())
            return;
    }
    SetFlag(TITLE_FLAG_GRANT, false);

    // Phase 2: a title without arms gets them for the new holder's religion.
    if (IsValid() && m_CoatOfArms.GetLayers().empty() && !CCoatOfArmsManager::Instance().GetTemplateSets().empty()) {
        m_CoatOfArms =
            CCoatOfArmsManager::Instance().GenerateCoatOfArms(GetId(), newHolder->GetReligion(), false, false);
        m_CoatOfArmsRefresh = true;
    }

    // Phase 3.
    if (!IsValid() && newHolder->IsValid())
        return;
    if (const CCharRulerData* data = newHolder->GetRulerData();
        data != nullptr && (data->m_Flags4 & RULER4_OFFMAP_RULER))
        return;
    CCharacter& oldHolder = *m_Holder;
    ClearCachedTopLiege(oldHolder);
    ClearCachedTopLiege(*newHolder);
    if (newHolder == &oldHolder)
        return;
    const size_t vassalCountOnEntry = m_DeFactoVassals.size();

    // Phase 5: the holders' records. Wars, coalitions, nomads and antipopes come with their own rules.
    m_LawVotes.clear();
    if (newHolder->IsValid()) {
        newHolder->EnsureRulerData();
        newHolder->EnsureRealmBlock();
    }
    if (m_Tier >= TITLE_TIER_DUCHY) {
        if (change.revert) {
            auto found = std::find(m_Previous.begin(), m_Previous.end(), oldHolder.GetId());
            if (oldHolder.IsValid() && found != m_Previous.end())
                m_Previous.erase(found);
        } else if (newHolder->IsValid() &&
                   std::find(m_Previous.begin(), m_Previous.end(), newHolder->GetId()) == m_Previous.end()) {
            m_Previous.push_back(newHolder->GetId());
        }
    }
    if (!newHolder->IsValid() && m_Dynasty->IsValid())
        SetDynasty(GetNullDynasty());
    if (m_CoaDynasty->IsValid())
        m_CoaDynasty = &newHolder->GetDynasty();
    QueueTitleChange(*this, false);
    const bool hadCounty = HasCountyOrPrimaryTitle(*newHolder);

    // Phase 8: a barony without a holding has no holder.
    if (m_Tier == TITLE_TIER_BARONY && !m_Holding->IsValid() && newHolder->IsValid())
        return;
    CLandedTitle& previousPrimary = newHolder->GetPrimaryTitle();
    MoveBetweenDemesnes(*newHolder, change.oldHolderDeparted);
    KeepAsOldHolding(oldHolder, *newHolder, change, running);
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    m_LastChange = change.date != nullptr ? *change.date : state != nullptr ? state->GetCurrentDate() : Date_1_1_1;

    // Phase 9: the history records the change; the holder's new primary barony keeps the old liege.
    if (change.updateStructure) {
        if (!(m_Tier == TITLE_TIER_BARONY && !IsDynamic() && !IsFamilyPalace()))
            AddHistoryEntry(std::make_unique<CTitleHistoryHolder>(GetKey(), *newHolder, change.acquisition),
                            m_LastChange);
        RegenerateCoatOfArms();
    }
    if (m_Tier == TITLE_TIER_BARONY && &newHolder->GetPrimaryTitle() == this && !m_Liege->IsValid() &&
        previousPrimary.IsValid() && previousPrimary.m_Liege->IsValid())
        SetLiege(*previousPrimary.m_Liege, true);

    // Phase 10: the hierarchy.
    if (change.updateStructure) {
        if (newHolder->IsValid()) {
            for (CLandedTitle* above = m_DeJureLiege; above->IsValid(); above = above->m_DeJureLiege) {
                if (&above->GetHolder() == newHolder) {
                    if (m_Liege != above)
                        SetLiege(*above, true);
                    break;
                }
                if (above->m_DeJureLiege == above)
                    break;
            }
            if (change.refreshLieges) {
                const std::vector<CLandedTitle*> held = newHolder->GetDemesne().GetTitles();
                for (CLandedTitle* title : held)
                    title->RefreshLiege(true);
            }
        } else {
            if (!m_DeFactoVassals.empty()) {
                CLandedTitle* heir = m_Liege;
                for (CLandedTitle* title : oldHolder.GetDemesne().GetTitles()) {
                    if (!title->HasFlag(TITLE_FLAG_TEMPORARY) && title->m_Tier >= m_Tier) {
                        heir = title;
                        break;
                    }
                }
                const std::vector<CLandedTitle*> vassals = m_DeFactoVassals;
                for (CLandedTitle* vassal : vassals)
                    vassal->SetLiege(*heir, true);
            }
            SetLiege(GetNullTitle(), true);
        }
        if (change.propagate)
            PropagateToLinkedTitle(*newHolder, change);
    }

    // Phase 11: the outer call for the linked title runs the rest once.
    if (!change.propagate && running &&
        (m_Tier == TITLE_TIER_COUNTY || (m_Tier == TITLE_TIER_BARONY && IsPrimaryBarony())))
        return;

    // Phase 12: the active flag.
    if (!newHolder->IsValid()) {
        if (HasFlag(TITLE_FLAG_TEMPORARY))
            SetFlag(TITLE_FLAG_ACTIVE, false);
        else if (m_Tier >= TITLE_TIER_DUCHY &&
                 (HasFlag(TITLE_FLAG_LANDLESS) || (IsDynamic() && m_DeJureVassals.empty())))
            SetFlag(TITLE_FLAG_ACTIVE, false);
    } else if (!IsActive()) {
        SetFlag(TITLE_FLAG_ACTIVE, true);
    }

    // Phase 13: the message; a primary barony's county speaks for both.
    if (!change.silent && newHolder->IsValid() && (m_Tier != TITLE_TIER_BARONY || IsSecondaryBarony())) {
        CMessageVariables variables;
        variables.Add("NEWHOLDER", newHolder->GetListName(false, nullptr));
        variables.Add("RULER_TITLE",
                      GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, newHolder->GetGovernment(), newHolder, false));
        variables.Add("TITLE", GetName());
        CMessageHandler::Instance().PostCharacterMessage("TITLE_GAINED", variables, newHolder, newHolder, nullptr,
                                                         nullptr, 0, nullptr);
    }
    if (running && !newHolder->IsValid() && m_Tier >= TITLE_TIER_KINGDOM)
        ValidateLaws(true, false);
    (void)vassalCountOnEntry;
    (void)hadCounty;

    // Phase 14: the on-action.
    if (newHolder->IsValid() && newHolder->IsAliveNow() && running && change.fireOnActions) {
        // The succession marks the character inherited from while its titles pass on.
        const CCharRulerData* oldRuler = oldHolder.GetRulerData();
        const bool inherited = oldRuler != nullptr && (oldRuler->m_Flags2 & RULER2_INHERITING) != 0;
        const char* name = change.usurpation ? "on_new_holder_usurpation"
                           : inherited       ? "on_new_holder_inheritance"
                                             : "on_new_holder";
        OnAction::Fire(name, *newHolder, this, oldHolder.IsValid() ? &oldHolder : nullptr);
    }
}

void CLandedTitle::PropagateToLinkedTitle(CCharacter& newHolder, const CHolderChange& change)
{
    CHolderChange inner = change;
    inner.propagate = false;
    inner.revert = false;
    inner.usurpation = false;
    inner.givenName = nullptr;
    inner.refreshLieges = true;
    if (m_Tier == TITLE_TIER_BARONY && !IsSecondaryBarony() && !IsFamilyPalace()) {
        CLandedTitle& county = *m_Liege;
        if (county.IsValid() && county.m_Tier == TITLE_TIER_COUNTY) {
            if (newHolder.IsValid())
                county.SetFlag(TITLE_FLAG_ACTIVE, true);
            inner.silent = false;
            inner.keepHoldings = false;
            county.ChangeHolder(newHolder, inner);
        }
        return;
    }
    if (m_Tier != TITLE_TIER_COUNTY)
        return;
    CProvince* province = HolderProvince(m_Province);
    if (province == nullptr)
        return;
    CSettlement& primary = province->GetPrimarySettlement();
    if (!primary.IsValid())
        return;
    CLandedTitle& barony = primary.GetBaronyTitle();
    if (!barony.IsValid() || &barony.GetHolder() == &newHolder)
        return;
    if (newHolder.IsValid())
        barony.SetFlag(TITLE_FLAG_ACTIVE, true);
    barony.ChangeHolder(newHolder, inner);
}
