// CNomadSuccession: the candidates and the fallback heir of nomad titles.
#include "source/nomad/nomadsuccession.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/pointerlist.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/government/government.h"
#include "source/nomad/nomad.h"
#include "source/nomad/nomadmanager.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

bool NomadSuccessionHasTrait(const CCharacter& character, const char* key)
{
    const CTrait& trait = CTraitDatabase::Instance().FindByKey(key);
    return trait.IsValid() && character.HasTrait(uint16_t(trait.GetIndex()));
}

// The clan of the character belongs to an adventurer's title.
bool NomadSuccessionIsAdventurerClan(const CCharacter& character)
{
    const CNomadManager* manager = CNomadManager::AccessInstance();
    if (manager == nullptr)
        return false;
    const CNomad& clan = manager->GetNomad(character);
    return clan.IsValid() && clan.GetTitle().HasFlag(TITLE_FLAG_ADVENTURER);
}

int32_t NomadSuccessionClanManpower(const CCharacter& character)
{
    const CNomadManager* manager = CNomadManager::AccessInstance();
    return manager != nullptr ? manager->GetNomad(character).GetManpower() : 0;
}

CCharacter& NomadSuccessionOverlord(const CCharacter& character)
{
    const CCharRealmBlock* realm = character.GetRealmBlock();
    return realm != nullptr && realm->m_Overlord != nullptr ? *realm->m_Overlord : GetNullCharacter();
}

// The first title of the demesne of the character's top liege.
const CLandedTitle& NomadSuccessionTopLiegeTitle(const CCharacter& character)
{
    const CCharacter& top = character.GetTopLiege(false);
    if (top.GetRealmBlock() == nullptr || top.GetDemesne().GetTitles().empty())
        return GetNullTitle();
    return *top.GetDemesne().GetTitles().front();
}

bool NomadSuccessionIsCloseKin(const CCharacter& holder, const CCharacter& candidate)
{
    if (&candidate.GetFather() == &holder || &candidate.GetMother() == &holder)
        return true;
    for (const CCharacter* parent : {&candidate.GetFather(), &candidate.GetMother()}) {
        if (!parent->IsValid())
            continue;
        const std::vector<CCharacter*>& children = parent->GetChildren();
        if (std::find(children.begin(), children.end(), &holder) != children.end())
            return true;
    }
    return false;
}

}  // namespace

void CNomadSuccession::CollectCandidates(const CLandedTitle& title, const CLandedTitle& governing,
                                         CPointerList<CCharacter>& out) const
{
    const CCharacter& holder = title.GetHolder();
    if (NomadSuccessionIsAdventurerClan(holder))
        return;
    if (&title != &governing) {
        const std::vector<CCharacter*>& line = governing.GetLineOfSuccession();
        CCharacter& heir = line.empty() ? GetNullCharacter() : *line.front();
        if (heir.IsValid() && heir.IsLivingNotDying() && &heir.GetDynasty() == &holder.GetDynasty() &&
            !NomadSuccessionHasTrait(heir, "bastard") && !NomadSuccessionHasTrait(heir, "legit_bastard")) {
            out.PushBack(&heir);
            return;
        }
    }

    std::vector<CCharacter*> pool;
    holder.CollectRelatives(pool, true, true, true, true, true);
    int32_t nomadVassals = 0;
    int32_t holderManpower = 1;
    const bool empire = title.GetTier() == TITLE_TIER_EMPIRE;
    if (&title == &governing && empire) {
        if (holder.GetRealmBlock() != nullptr) {
            for (CCharacter* vassal : holder.GetDemesne().GetDirectVassals()) {
                if (vassal->GetPrimaryTitle().HasFlag(TITLE_FLAG_NOMAD)) {
                    pool.push_back(vassal);
                    ++nomadVassals;
                }
            }
        }
        holderManpower = std::max(NomadSuccessionClanManpower(holder), 1);
    }

    const int32_t gender = governing.GetGenderLaw();
    const CLandedTitle& holderTopTitle = NomadSuccessionTopLiegeTitle(holder);
    for (int32_t pass = 0; pass < MaxCandidates && !pool.empty(); ++pass) {
        CCharacter* best = nullptr;
        int64_t bestScore = -999999000;
        for (CCharacter* candidate : pool) {
            if (candidate == &holder || !candidate->IsLivingNotDying())
                continue;
            const bool minor = candidate->GetAge() < CCharacter::GetAdulthoodAge(candidate->IsFemale());
            if (empire && nomadVassals >= 1 && minor)
                continue;
            if (candidate->HasBastardTrait() || &candidate->GetCulture() != &holder.GetCulture())
                continue;
            if (candidate->GetFirstCounty().IsValid() && &NomadSuccessionTopLiegeTitle(*candidate) != &holderTopTitle)
                continue;
            if ((gender == GENDER_AGNATIC && candidate->IsFemale()) ||
                (gender == GENDER_ENATIC && !candidate->IsFemale()))
                continue;
            if (!title.CanInherit(*candidate, false) || out.Contains(candidate))
                continue;

            // Thousandths, in 64 bits so that no sum wraps.
            int64_t score = candidate->GetPrestige().GetRaw();
            if (candidate->GetPrimaryTitle().HasFlag(TITLE_FLAG_NOMAD)) {
                const int32_t manpower = NomadSuccessionClanManpower(*candidate);
                if (manpower < holderManpower)
                    continue;
                const int64_t ratio = int64_t(manpower) * CFixedPoint::Scale / holderManpower;
                score = score * ratio / CFixedPoint::Scale;
            }
            const bool sameDynasty = &candidate->GetDynasty() == &holder.GetDynasty();
            if (empire) {
                if (sameDynasty)
                    score += 1000000;
            } else if (!sameDynasty) {
                continue;
            }
            if ((gender == GENDER_COGNATIC && candidate->IsFemale()) ||
                (gender == GENDER_ENATIC_COGNATIC && !candidate->IsFemale()))
                score -= 500000000;
            if (minor)
                score -= 1000000 * int64_t(NDefines::NCharacter::AGE_ADULT - candidate->GetAge());
            if (!NomadSuccessionIsCloseKin(holder, *candidate))
                score -= 500000;
            if (score > bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
        if (best == nullptr)
            continue;
        *std::find(pool.begin(), pool.end(), best) = pool.back();
        pool.pop_back();
        out.PushBack(best);
    }
}

void CNomadSuccession::GetFallbackHeir(const CLandedTitle& title, const CLandedTitle&,
                                       CPointerList<CCharacter>& out) const
{
    CCharacter& holder = title.GetHolder();
    const bool independent = &holder.GetLiege() == &holder;
    CCharacter& overlord = NomadSuccessionOverlord(holder);
    if (NomadSuccessionIsAdventurerClan(holder) || title.HasFlag(TITLE_FLAG_NOMAD)) {
        out.PushBack(&GetNullCharacter());
    } else if (holder.GetGovernment().IsNomadic() && independent && !overlord.IsValid()) {
        // A bounded walk: five tiers, with room to spare for a broken chain.
        const CLandedTitle* top = &title;
        for (int32_t step = 0; step < 16 && top->GetLiege().IsValid(); ++step)
            top = &top->GetLiege();
        const CNomadManager* manager = CNomadManager::AccessInstance();
        if (manager != nullptr) {
            const CNomad& best = manager->FindBestClanHead(*top, false, GetNullCharacter());
            out.PushBack(&best.GetTitle().GetHolder());
        } else {
            out.PushBack(&GetNullCharacter());
        }
    } else if (independent) {
        if (overlord.IsValid())
            out.PushBack(&overlord);
    } else {
        out.PushBack(&holder.GetLiege());
    }
}
