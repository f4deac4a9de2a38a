// CCharacter: the court an exile goes to: every ruler outside the exile's realm and the banisher's, scored
// by family, culture, religion and a spread, the best first and the earlier of equals.
#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/script/scope.h"
#include "source/script/scriptedtriggerdatabase.h"
#include "source/title/landedtitle.h"

namespace {

constexpr int32_t ExileWorstScore = -100000;

// The relation kinds of children, parents, siblings, grandchildren, grandparents and spouses.
bool ExileIsCloseKind(int32_t kind)
{
    return (kind >= 0 && kind <= 13) || (kind >= 18 && kind <= 21) || kind == 31 || kind == 32 ||
           (kind >= 40 && kind <= 42) || (kind >= 46 && kind <= 50) || kind == 54 || kind == 55;
}

// The banisher on the candidate's rising liege chain (each next liege outranking the one before).
bool ExileChainReaches(const CCharacter& candidate, const CCharacter& banisher)
{
    const CCharacter* current = &candidate.GetLiege();
    int32_t tier = 0;
    for (int32_t step = 0; step < 8; ++step) {
        if (current == &banisher)
            return true;
        if (&current->GetLiege() == current)
            return false;
        const int32_t next = current->GetLiege().GetHighestTitleTier(false, false, nullptr);
        if (next <= tier)
            return false;
        tier = next;
        current = &current->GetLiege();
    }
    return false;
}

// The candidate or one of its next four lieges carries the modifier the exile's religion expels by.
bool ExileCourtExpels(const CCharacter& candidate, const CKeyedModifier* expel)
{
    if (expel == nullptr)
        return false;
    const CCharacter* current = &candidate;
    for (int32_t step = 0; step < 5; ++step) {
        if (current->HasCharacterModifier(*expel))
            return true;
        if (&current->GetLiege() == current)
            break;
        current = &current->GetLiege();
    }
    return false;
}

bool ExileCandidateLives(const CCharacter& candidate, const CCharRulerData& ruler)
{
    return (ruler.m_Flags1 & (RULER1_DEATH_PENDING | RULER1_DEAD)) == 0 && candidate.IsAliveNow();
}

}  // namespace

CCharacter& CCharacter::FindExileCourt(const CCharacter& banisher, int32_t random, bool repeatRealmTest) const
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return GetNullCharacter();
    const CCharacter& ownTop = GetTopLiege(false);
    const CCharacter& spouse = GetLatestSpouse(false);
    const bool adult = m_Age >= GetAdulthoodAge(IsFemale());
    // The exile's scope, its own ROOT and PREV; each candidate's scope is its FROM.
    CScope exileScope(const_cast<CCharacter&>(*this), GetNullTitle());
    const CScriptedTrigger* valid = CScriptedTriggerDatabase::Instance().FindTrigger("valid_exile_court_trigger");
    const CCharRulerData* ruler = m_RulerData.get();
    const int32_t zeal = ruler != nullptr ? ruler->m_AIPersonality[AI_ZEAL] : 0;
    int32_t best = ExileWorstScore;
    CCharacter* host = &GetNullCharacter();
    for (CCharacter* candidate : state->GetCharacterManager().GetRulers()) {
        const CCharRulerData* candidateRuler = candidate->GetRulerData();
        if (candidateRuler == nullptr || (candidateRuler->m_Flags1 & RULER1_ACTIVE_RULER) == 0 ||
            !candidate->GetFirstBarony().IsValid())
            continue;
        if (&candidate->GetTopLiege(false) == &ownTop)
            continue;
        if (banisher.IsValid() &&
            (candidate == &banisher || &candidate->GetLiege() == &banisher || ExileChainReaches(*candidate, banisher)))
            continue;
        if (!ExileCandidateLives(*candidate, *candidateRuler) || candidate->IsInSeclusion())
            continue;
        const CLandedTitle& holding = candidate->GetFirstBarony();
        if (holding.IsRebel() || holding.IsPirate() || holding.IsTemporary())
            continue;
        if (repeatRealmTest && &candidate->GetTopLiege(false) == &ownTop)
            continue;
        if (ExileCourtExpels(*candidate, m_Religion->GetExpelModifier()))
            continue;
        if (valid != nullptr) {
            exileScope.SetFrom(std::make_shared<CScope>(*candidate, GetNullTitle()));
            if (!valid->Evaluate(exileScope))
                continue;
        }

        int32_t score = int32_t((int64_t(m_Age) + m_Father->GetId() + GetId() + candidate->GetId()) % 100);
        if (candidate == m_Employer && m_Employer != m_Host)
            score += 1000;
        if (candidate == m_Father || candidate == m_Mother)
            score += 900;
        else if (ExileIsCloseKind(candidate->GetRelationKind(*this, false)))
            score += 500;
        if (spouse.IsValid()) {
            if (&spouse.GetEmployer() == candidate)
                score += 10000;
            else if (&spouse.GetFather() == candidate || &spouse.GetMother() == candidate)
                score += 400;
            else if (ExileIsCloseKind(candidate->GetRelationKind(spouse, false)))
                score += 250;
        }
        if (&candidate->GetCulture().GetGroup() == &m_Culture->GetGroup()) {
            score += 461;
            if (&candidate->GetCulture() == m_Culture)
                score += 400;
        }
        if (&candidate->GetReligion() == m_Religion)
            score += 395;
        if (&candidate->GetGovernment() == &m_Host->GetGovernment())
            score += 17;
        if (candidate->GetPrimaryTitle().IsHolyOrder() && (spouse.IsValid() || (ruler != nullptr && zeal < 40)))
            score -= 1100;
        for (const CCharacter* child : m_Children) {
            if (&child->GetEmployer() == candidate && child->IsLivingNotDying())
                score += 500 + int32_t(child->GetId() % 99);
        }
        const int32_t spread = random == -1 ? GetSyncRandom() : random;
        score += spread % 200;
        if (score <= best)
            continue;
        if (adult) {
            bool hostile = false;
            bool direct = false;
            int32_t kind = 0;
            m_Employer->GetWarLink(*candidate, hostile, direct, kind);
            if (hostile)
                score -= 100;
        }
        if (score > best) {
            best = score;
            host = candidate;
        }
    }
    return *host;
}

CCharacter& CCharacter::CheckExile(const CCharacter& excluded, int32_t random, int32_t /*flags*/) const
{
    return FindExileCourt(excluded, random, false);
}
