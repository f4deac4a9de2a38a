// Characters: the change of liege, in its least form: the computed liege stored with the liege lists kept
// in step, the walk up the tiers, and making a character the vassal of another through its titles.
#include <algorithm>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

void MoveBetweenLiegeLists(CCharacter& vassal, CCharacter& oldLiege, CCharacter& newLiege)
{
    if (&oldLiege != &vassal) {
        if (CCharRealmBlock* block = oldLiege.GetRealmBlock(); block != nullptr)
            block->m_Demesne->RemoveDirectVassal(vassal);
    }
    if (&newLiege != &vassal && newLiege.IsValid()) {
        std::vector<CCharacter*>& vassals = newLiege.EnsureDemesne().AccessDirectVassals();
        if (std::find(vassals.begin(), vassals.end(), &vassal) == vassals.end())
            vassals.push_back(&vassal);
    }
}

}  // namespace

void CCharacter::UpdateLiege(bool)
{
    CCharacter& oldLiege = *m_Liege;
    CCharacter& newLiege = ComputeLiege();
    if (&newLiege == &oldLiege)
        return;
    m_Liege = &newLiege;
    if (m_RulerData != nullptr)
        m_RulerData->m_CachedTopLiege = nullptr;
    MoveBetweenLiegeLists(*this, oldLiege, newLiege);
}

CCharacter& CCharacter::GetTopLiegeByTier() const
{
    CCharacter* reached = m_Liege;
    CCharacter* next = &reached->GetLiege();
    int32_t tier = reached->GetFirstTitleTier();
    while (next != reached) {
        const int32_t nextTier = next->GetFirstTitleTier();
        if (nextTier <= tier)
            break;
        tier = nextTier;
        reached = next;
        next = &reached->GetLiege();
    }
    return *reached;
}

void CCharacter::SetLiege(CCharacter& vassal, CCharacter* newLiege, int32_t, bool, bool, CLandedTitle&, bool, bool)
{
    if (newLiege == nullptr || !vassal.IsValid())
        return;
    if (CCharRulerData* ruler = vassal.GetRulerData())
        ruler->m_CachedTopLiege = nullptr;
    CCharacter* liege = newLiege;
    if (liege == &vassal.GetLiege() || (liege == &vassal && &vassal.GetLiege() == &vassal))
        return;
    if (liege != &vassal) {
        // No cycle: the vassal is nowhere up the new liege's chain.
        const CCharacter* step = &liege->ComputeLiege();
        int32_t tier = liege->GetFirstTitleTier();
        for (int32_t walked = 0; walked < 8; ++walked) {
            if (step == &vassal)
                return;
            const CCharacter* above = &step->ComputeLiege();
            if (above == step || above->GetFirstTitleTier() <= tier)
                break;
            tier = above->GetFirstTitleTier();
            step = above;
        }
        if (step == &vassal)
            return;
    }
    if (!vassal.IsLivingNotDying())
        return;
    if (liege != &vassal && vassal.GetFirstTitleTier() >= liege->GetFirstTitleTier()) {
        liege = &liege->GetLiege();
        if (liege == newLiege || vassal.GetFirstTitleTier() >= liege->GetFirstTitleTier())
            return;
    }

    // The vassal's titles follow: those of the liege's tier stand alone, the primary title goes under the
    // liege's primary title, which the refresh moves to the liege's title on its de jure chain.
    CLandedTitle& liegePrimary = liege == &vassal ? GetNullTitle() : liege->GetPrimaryTitle();
    CLandedTitle& primary = vassal.GetPrimaryTitle();
    const std::vector<CLandedTitle*> titles = vassal.GetDemesne().GetTitles();
    for (CLandedTitle* title : titles) {
        if (liege == &vassal) {
            if (title == &primary)
                title->SetLiege(GetNullTitle(), false);
        } else if (title->GetTier() == liegePrimary.GetTier()) {
            title->SetLiege(GetNullTitle(), false);
        } else if (title == &primary && !(title->GetTier() == TITLE_TIER_BARONY && title->IsPrimaryBarony())) {
            title->SetLiege(liegePrimary, false);
        }
    }
    for (CLandedTitle* title : titles)
        title->RefreshLiege(false);
    vassal.UpdateLiege(true);
}
