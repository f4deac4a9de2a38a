// CCharacter: who may marry whom, how many wives a man may have, and the marriage itself with the dominant
// spouse of a union.
#include <algorithm>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/unbornchild.h"
#include "source/character_manager/charactermanager.h"
#include "source/console/consolecmdmanager.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// A wife's unborn child conceived more than this many days before the wedding counts as born in wedlock.
constexpr int32_t MarriageConceptionGraceDays = 45;

bool IsDeadForMarriage(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0)
        return true;
    if (character.GetDeathDate() <= Date_1_1_1)
        return false;
    const CDate today = CCharacter::Today();
    return today < character.GetBirthDate() || !(today < character.GetDeathDate());
}

bool IsLandedForMarriage(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
}

// Spouses, plus a betrothal to someone other than the partner.
int32_t CountMarriageCommitments(const CCharacter& character, const CCharacter& partner)
{
    int32_t count = int32_t(character.GetSpouses().size());
    const CCharacter& betrothed = character.GetBetrothed();
    if (betrothed.IsValid() && &betrothed != &partner)
        ++count;
    return count;
}

bool SharesValidParent(const CCharacter& one, const CCharacter& two)
{
    return (one.GetFather().IsValid() && &one.GetFather() == &two.GetFather()) ||
           (one.GetMother().IsValid() && &one.GetMother() == &two.GetMother());
}

// The spouse gains the prestige of the match; the court a bride leaves gains it too when it is her
// parent's or a sibling's.
void PayMarriagePrestige(CCharacter& spouse, CCharacter& formerEmployer, CFixedPoint prestige)
{
    if (spouse.GetRulerData() != nullptr)
        spouse.AddPrestige(prestige);
    if (!spouse.IsFemale() || &formerEmployer == &spouse)
        return;
    if (&formerEmployer == &spouse.GetFather() || &formerEmployer == &spouse.GetMother() ||
        SharesValidParent(formerEmployer, spouse))
        formerEmployer.AddPrestige(prestige);
}

void MarkModifiersPending(CCharacter& character)
{
    if (CCharRulerData* ruler = character.GetRulerData(); ruler != nullptr)
        ruler->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
}

}  // namespace

bool CCharacter::IsMarriageAllowed(CString* reason) const
{
    const auto refuse = [reason](const char* key) {
        if (reason != nullptr)
            *reason += Localize(key);
        return false;
    };
    if (IsDeadForMarriage(*this))
        return refuse("CANNOT_MARRY_DEAD");
    if (m_RulerData != nullptr) {
        if ((m_RulerData->m_Flags1 & RULER1_PRISONER) != 0)
            return refuse("CANNOT_MARRY_IMPRISON");
        if ((m_RulerData->m_Flags1 & RULER1_IN_HIDING) != 0)
            return refuse("CANNOT_MARRY_HIDING");
        const CDemesne& demesne = GetDemesne();
        const CLandedTitle& first = demesne.GetTitles().empty() ? GetNullTitle() : *demesne.GetTitles().front();
        // A mercenary captain would pass while his band names a valid character; bands keep no record of
        // who raised them yet, so none does.
        if (!first.IsFamilyPalace() && demesne.IsOverLimitCheck() && first.IsValid())
            return refuse("CANNOT_MARRY_LANDLESS");
    }
    if (FindHolyOrderInLiegeChain(0).IsValid())
        return refuse("CANNOT_MARRY_HOLY_ORDER");
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    if (std::any_of(m_Traits.begin(), m_Traits.end(),
                    [&traits](uint16_t trait) { return traits.GetTrait(trait).HasFlag(TRAIT_CANNOT_MARRY); }))
        return refuse("CANNOT_MARRY_TRAITS");
    if (m_Government->IsTheocracy() && !m_Religion->GetSetting(RELIGION_SETTING_priests_can_marry))
        return refuse("CANNOT_MARRY_PRIEST");
    return true;
}

bool CCharacter::CanMarryWith(const CCharacter& first, const CCharacter& second, bool checkAge, bool checkSexes,
                              bool checkCount)
{
    if (!second.IsValid() || !first.IsMarriageAllowed(nullptr) || !second.IsMarriageAllowed(nullptr))
        return false;
    if (checkAge) {
        for (const CCharacter* side : {&first, &second}) {
            if (side->GetAge() < GetMarriageAge(side->IsFemale()))
                return false;
        }
    }
    if (checkSexes && first.IsFemale() == second.IsFemale())
        return false;
    if (checkCount && (CountMarriageCommitments(first, second) >= first.GetMaxWives() ||
                       CountMarriageCommitments(second, first) >= second.GetMaxWives()))
        return false;
    if (IsMarryAnyoneMode())
        return true;
    if (!first.IsForbiddenKinForMarriage(second, nullptr))
        return true;
    return first.GetDynasty().HasDivineBlood() || second.GetDynasty().HasDivineBlood();
}

int32_t CCharacter::GetMaxWives() const
{
    return IsFemale() ? 1 : m_Religion->GetMaxWives();
}

int32_t CCharacter::GetMarriageScore(bool matrilineal) const
{
    const int32_t score = IsFemale() == matrilineal ? 500 : 0;
    const CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr || GetDemesne().GetTitles().empty())
        return score;
    return score + 1000 * GetFirstTitleTier();
}

bool CCharacter::KeepsBetrothalAfterMarriage() const
{
    if (m_RulerData == nullptr)
        return false;
    const CCharacter& betrothed = *m_RulerData->m_Betrothed;
    if (!betrothed.IsValid() || betrothed.IsFemale() == IsFemale())
        return false;
    return int32_t(m_Spouses.size()) + 1 < GetMaxWives();
}

void CCharacter::DivorceLastSpouse()
{
    DivorceWithOnAction(*this, m_Spouses.empty() ? GetNullCharacter() : *m_Spouses.back());
}

void Marry(CCharacter& first, CCharacter& second, bool full, bool matrilineal, bool keepFlag)
{
    // Nobody marries the null character or himself, whatever a history file or script names.
    if (&first == &second || !first.IsValid() || !second.IsValid())
        return;
    CCharacter& firstEmployer = first.GetEmployer();
    CCharacter& secondEmployer = second.GetEmployer();

    // Betrothals: the one to each other ends; any other ends unless the spouse may still take another wife.
    if (&first.GetBetrothed() == &second) {
        first.BreakBetrothal(false, keepFlag);
    } else {
        if (!first.KeepsBetrothalAfterMarriage())
            first.BreakBetrothal(false, true);
        if (!second.KeepsBetrothalAfterMarriage())
            second.BreakBetrothal(false, true);
    }

    if (!first.IsSpouse(second))
        CCharacter::AddMarriageTies(first, second, false);

    for (CCharacter* side : {&first, &second}) {
        const CCharRulerData* ruler = side->GetRulerData();
        if (ruler != nullptr && ruler->m_ConsortOf->IsValid())
            ruler->m_ConsortOf->RemoveConsort(*side);
    }

    // The wife's children conceived well before the wedding are born in wedlock.
    CCharacter& wife = first.IsFemale() ? first : second;
    if (!IsDeadForMarriage(wife)) {
        const CDate today = CCharacter::Today();
        for (const std::unique_ptr<CUnbornChild>& child : wife.EnsureRulerData().m_Unborn) {
            CDate conception = child->m_Date;
            AddMonthsToDate(conception, -9);
            const int64_t days = (int64_t(today.GetHours()) - conception.GetHours()) / CDate::HoursPerDay;
            if (!child->m_FatherKnown && days > MarriageConceptionGraceDays)
                child->m_MarriedSince = true;
        }
    }

    if (full) {
        OnAction::Fire("on_marriage", firstEmployer, nullptr, &first);
        OnAction::Fire("on_marriage", secondEmployer, nullptr, &second);
    }

    if (matrilineal) {
        CDiplomaticRelation& relation = second.GetOrCreateRelationWith(first, true);
        if (relation.IsValid())
            relation.SetFlag2(DIPLO2_MATRILINEAL_UNION, true);
        CCharacter* mother = first.IsFemale() ? &first : second.IsFemale() ? &second : nullptr;
        if (mother != nullptr && mother->GetRulerData() != nullptr) {
            const CCharacter& father = mother == &first ? second : first;
            for (const std::unique_ptr<CUnbornChild>& child : mother->GetRulerData()->m_Unborn) {
                if (&child->GetFather() == &father)
                    child->m_MothersSide = true;
            }
        }
    }

    first.AddSpouse(second, false);
    second.AddSpouse(first, false);

    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsMarriageAllianceSetting()) {
        if (firstEmployer.GetRealmBlock() != nullptr &&
            CCharacter::IsCloserKinThan(firstEmployer, first, secondEmployer))
            firstEmployer.RevalidateCoalitions();
        if (secondEmployer.GetRealmBlock() != nullptr &&
            CCharacter::IsCloserKinThan(secondEmployer, second, firstEmployer))
            secondEmployer.RevalidateCoalitions();
    }

    const bool secondDominant = second.GetMarriageScore(matrilineal) > first.GetMarriageScore(matrilineal);
    CCharacter& dominant = secondDominant ? second : first;
    CCharacter& other = secondDominant ? first : second;

    if (full) {
        CFixedPoint firstPrestige;
        CFixedPoint secondPrestige;
        GetMarriagePrestige(first, second, firstPrestige, secondPrestige, nullptr);
        CCurrentGameState* game = CCurrentGameState::AccessInstance();
        if (&first.GetEmployer() != &second.GetEmployer() &&
            !(IsLandedForMarriage(first) && IsLandedForMarriage(second)) && game != nullptr)
            game->GetCharacterManager().MoveToCourt(other, dominant.GetEmployer(), dominant, false, true, false, true,
                                                    true);
        PayMarriagePrestige(first, firstEmployer, firstPrestige);
        PayMarriagePrestige(second, secondEmployer, secondPrestige);
    }

    MarkModifiersPending(first);
    MarkModifiersPending(second);
}
