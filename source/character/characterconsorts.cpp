// CCharacter: consorts, kept on both sides: taking one (a prisoner by force), releasing them, the test
// whether a character may take another as consort, and the release from prison that a forced consort gets.
#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/title/landedtitle.h"

namespace {

// Days between a fatherless pregnancy's conception and a consort link after which the child counts as
// conceived out of it.
constexpr int32_t ConsortConceptionDays = 45;

bool IsConsortAlive(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

bool IsConsortInHiding(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags1 & RULER1_IN_HIDING) != 0;
}

bool IsHeldBy(const CCharacter& prisoner, const CCharacter& jailer)
{
    return prisoner.IsImprisoned() && &prisoner.GetHost() == &jailer;
}

int32_t ConsortMarriageAge(const CCharacter& character)
{
    return character.IsFemale() ? NDefines::NCharacter::AGE_OF_MARRIAGE_FEMALE
                                : NDefines::NCharacter::AGE_OF_MARRIAGE_MALE;
}

void MarkRelationsChanged(CCharacter& character)
{
    if (CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr)
        ruler->m_Flags4 |= RULER4_REFRESH_RELATIONS;
}

// The whole prestige the taker gains for the consort's rank; a family palace or republic at the consort's
// court makes its rank count for nothing.
int32_t ConsortRankPrestige(const CCharacter& consort)
{
    const CCharacter& employer = consort.GetEmployer();
    if (employer.GetFamilyPalaceTitle().IsValid() || employer.GetGovernment().IsRepublic())
        return 0;
    return consort.GetHighestTitleTier(true, false, nullptr) * NDefines::NCharacter::CONSORT_TIER_PRESTIGE_MULT;
}

}  // namespace

void CCharacter::AddConsort(CCharacter& consort)
{
    if (IsFemale() == consort.IsFemale() || m_RulerData == nullptr || consort.GetRulerData() == nullptr ||
        IsConsort(consort))
        return;
    m_RulerData->m_Consorts.push_back(&consort);
    CCharRulerData& other = *consort.GetRulerData();
    if (other.m_ConsortOf != this && IsConsortAlive(*other.m_ConsortOf))
        other.m_ConsortOf->RemoveConsort(consort);
    other.m_ConsortOf = this;
    MarkRelationsChanged(consort);
    CCharRulerData& woman = IsFemale() ? *m_RulerData : other;
    const CDate today = Today();
    for (const std::unique_ptr<CUnbornChild>& unborn : woman.m_Unborn) {
        if (unborn->m_FatherKnown)
            continue;
        CDate conception = unborn->m_Date;
        AddMonthsToDate(conception, -9);
        if (int64_t(today.GetHours()) - conception.GetHours() > int64_t(ConsortConceptionDays) * CDate::HoursPerDay)
            unborn->m_MarriedSince = true;
    }
}

void CCharacter::RemoveConsort(CCharacter& consort)
{
    CCharRulerData* other = consort.GetRulerData();
    if (m_RulerData == nullptr || other == nullptr || !IsConsortAlive(consort))
        return;
    auto found = std::find(m_RulerData->m_Consorts.begin(), m_RulerData->m_Consorts.end(), &consort);
    if (found != m_RulerData->m_Consorts.end())
        m_RulerData->m_Consorts.erase(found);
    if (other->m_ConsortOf == this)
        other->m_ConsortOf = &GetNullCharacter();
    MarkRelationsChanged(consort);
    MarkRelationsChanged(*this);
}

void CCharacter::ReleaseAllConsorts()
{
    if (m_RulerData == nullptr)
        return;
    const std::vector<CCharacter*> consorts = m_RulerData->m_Consorts;
    for (auto consort = consorts.rbegin(); consort != consorts.rend(); ++consort)
        RemoveConsort(**consort);
    m_RulerData->m_Consorts.clear();
    if (m_RulerData->m_ConsortOf->IsValid())
        m_RulerData->m_ConsortOf->RemoveConsort(*this);
}

void TakeConsort(CCharacter& taker, CCharacter& consort, bool full)
{
    if (IsHeldBy(consort, taker)) {
        OnAction::Fire("on_forced_consort", consort, nullptr, nullptr);
        consort.Imprison(false, true);
    }
    if (consort.HasConsorts())
        consort.ReleaseAllConsorts();
    if (!consort.GetSpouses().empty())
        CCharacter::DivorceWithOnAction(consort, *consort.GetSpouses().back());
    if (consort.GetBetrothed().IsValid())
        consort.BreakBetrothal(true, true);
    taker.AddConsort(consort);
    if (!full)
        return;
    const int32_t prestige = ConsortRankPrestige(consort);
    const COpinionModifier& setAside = COpinionModifierDatabase::Instance().FindOpinionModifier("opinion_set_aside");
    const bool setAsideHeld = setAside.IsValid() && consort.HasOpinionModifier(taker, setAside);
    if (prestige > 0 && consort.GetAge() < 36 && !setAsideHeld)
        taker.AddPrestige(CFixedPoint::FromRaw(prestige * CFixedPoint::Scale));
    CCharacter& court = taker.GetEmployer();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (&consort.GetEmployer() != &court && state != nullptr)
        state->GetCharacterManager().MoveToCourt(consort, court, taker, false, true, false, true, true);
}

bool CCharacter::CanTakeAsConsort(const CCharacter& taker, const CCharacter& consort, bool kinCheck, bool prisonCheck)
{
    if (!consort.IsValid() || &consort == &taker || taker.IsFemale() == consort.IsFemale() || !taker.CanTakeConsorts())
        return false;
    const CCharRulerData* ruler = taker.GetRulerData();
    if (taker.IsImprisoned() || IsConsortInHiding(taker) || (ruler != nullptr && ruler->m_ConsortOf->IsValid()))
        return false;
    const int32_t consorts = ruler != nullptr ? int32_t(ruler->m_Consorts.size()) : 0;
    if (taker.GetAge() < ConsortMarriageAge(taker) || consorts >= taker.GetMarriageDemand(true))
        return false;
    const bool ownPrisoner = IsHeldBy(consort, taker);
    if (consort.GetBetrothed().IsValid() && !ownPrisoner)
        return false;
    if (consort.GetAge() < ConsortMarriageAge(consort) || consort.IsLanded() || taker.IsSpouse(consort) ||
        taker.IsConsort(consort))
        return false;
    if (prisonCheck && consort.IsImprisoned() && !ownPrisoner)
        return false;
    if (IsConsortInHiding(consort) || (!consort.GetSpouses().empty() && !ownPrisoner))
        return false;
    return !kinCheck || !taker.IsForbiddenKinForMarriage(consort, nullptr);
}
