// The traits of a character: the ordered list with its counters, the flags and duties that follow from
// what is held, the rules on which traits a character may take, and its base fertility and health.
#include <algorithm>
#include <limits>

#include "korvathlib/sound/soundsystem.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/modifiertypes.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Alive for the trait rules: not marked to die, and either without a death date or between birth and
// death today.
bool TraitHolderIsAlive(const CCharacter& character)
{
    if (character.IsMarkedToDie())
        return false;
    if (character.GetDeathDate() <= Date_1_1_1)
        return true;
    const CDate today = CCharacter::Today();
    return character.GetBirthDate() <= today && today < character.GetDeathDate();
}

// Whether any listed trait but the skipped index has the flag.
bool AnyTraitHasFlag(const std::vector<uint16_t>& traits, ETraitFlag flag)
{
    const CTraitDatabase& database = CTraitDatabase::Instance();
    return std::any_of(traits.begin(), traits.end(),
                       [&database, flag](uint16_t index) { return database.GetTrait(index).HasFlag(flag); });
}

// The rule by which the realm is rebuilt when the trait comes or goes.
bool TraitTouchesInheritance(const CCharacter& character, const CTrait& trait)
{
    return trait.IsCannotInherit() || (trait.HasFlag(TRAIT_BASTARD) && character.IsHeirOfNomadicKin());
}

// Whether the modifier totals or the AI personality change with the trait. AI values count too: a trait
// that only sways the AI would otherwise leave the personality stale.
bool TraitChangesTotals(const CTrait& trait)
{
    if (!trait.IsEmpty())
        return true;
    for (int32_t value = 0; value < TRAIT_AI_VALUE_COUNT; ++value) {
        if (trait.GetAIValue(value) != 0)
            return true;
    }
    return false;
}

}  // namespace

bool CCharacter::HasTrait(uint16_t trait) const
{
    return std::find(m_Traits.begin(), m_Traits.end(), trait) != m_Traits.end();
}

void CCharacter::AddTrait(uint16_t trait)
{
    AddTrait(trait, true);
}

void CCharacter::RemoveTrait(uint16_t trait)
{
    RemoveTrait(trait, true);
}

void CCharacter::AddTrait(uint16_t index, bool recomputeNow)
{
    const CTraitDatabase& database = CTraitDatabase::Instance();
    const CTrait& trait = database.GetTrait(index);
    if (!IsValid() || !trait.IsValid())
        return;
    if (TraitHolderIsAlive(*this))
        EnsureRulerDataWithBirthday();

    if (!HasTrait(index)) {
        m_Traits.push_back(index);
        std::stable_sort(m_Traits.begin(), m_Traits.end(), [&database](uint16_t first, uint16_t second) {
            return database.GetTrait(first).GetDisplayPriority() > database.GetTrait(second).GetDisplayPriority();
        });
        const int32_t counter = trait.GetCounterKind();
        if (counter >= 0 && m_TraitCounters[counter] < std::numeric_limits<uint8_t>::max())
            ++m_TraitCounters[counter];
        if (&CCurrentGameState::GetLocalCharacter() == this && trait.GetVisibility() != TRAIT_NEVER_VISIBLE) {
            const int32_t sound = CSoundSystem::FindSoundId("new_trait", false);
            if (sound >= 0)
                GetSoundSystem().PlayIfNotPlaying(sound);
        }
    }

    // The duties a trait takes away run whether it was new or not.
    if (trait.HasFlag(TRAIT_INCAPACITATING)) {
        if (m_RulerData != nullptr)
            m_RulerData->m_Incapacitated = true;
        if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
            for (CCharacter* ward : state->GetCharacterManager().GetLivingCharacters()) {
                CCharRulerData* wardRuler = ward->GetRulerData();
                if (wardRuler != nullptr && wardRuler->m_Guardian == this)
                    wardRuler->m_Guardian = &GetNullCharacter();
            }
        }
        if (HasValidJob()) {
            RemoveJobTitle(1);
            if (IsLanded() && !IsImprisoned()) {
                if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
                    state->GetCharacterManager().MoveToCourt(*this, *this, *this, false, false, false, true, false);
            }
        }
        LoseVotingTitles(0);
        if (m_RulerData != nullptr) {
            for (size_t at = m_RulerData->m_MinorTitles.size(); at-- > 0;) {
                if (at < m_RulerData->m_MinorTitles.size() && m_RulerData->m_MinorTitles[at]->IsCommander())
                    RemoveMinorTitle(*m_RulerData->m_MinorTitles[at], 0);
            }
            if (m_RulerData->m_Regiment != nullptr || m_RulerData->m_Unit != nullptr)
                ClearCommand();
        }
    }
    if (trait.HasFlag(TRAIT_CANNOT_MARRY) && m_RulerData != nullptr && m_RulerData->m_Betrothed->IsValid())
        BreakBetrothal(true, true);
    if (trait.HasFlag(TRAIT_PILGRIMAGE) && m_RulerData != nullptr)
        m_RulerData->m_OnPilgrimage = true;
    if (trait.HasFlag(TRAIT_IN_HIDING) && m_RulerData != nullptr) {
        m_RulerData->m_Flags1 |= RULER1_IN_HIDING;
        m_Changed = 1;
    }
    if (trait.HasFlag(TRAIT_IMMORTAL) && m_ImmortalAge == 0)
        SetImmortalAge(m_Age);
    if (trait.HasFlag(TRAIT_CACHED)) {
        // A holder is listed once, however often the trait is added again.
        std::vector<int32_t>& holders = const_cast<CTrait&>(trait).GetCachedHolders();
        if (std::find(holders.begin(), holders.end(), int32_t(GetId())) == holders.end())
            holders.push_back(int32_t(GetId()));
    }
    FinishTraitChange(trait, recomputeNow);
}

void CCharacter::RemoveTrait(uint16_t index, bool recomputeNow)
{
    const CTrait& trait = CTraitDatabase::Instance().GetTrait(index);
    if (!trait.IsValid() || !IsValid())
        return;
    const auto listed = std::find(m_Traits.begin(), m_Traits.end(), index);
    if (listed != m_Traits.end()) {
        m_Traits.erase(listed);
        const int32_t counter = trait.GetCounterKind();
        if (counter >= 0 && m_TraitCounters[counter] > 0)
            --m_TraitCounters[counter];
    }

    if (m_RulerData != nullptr) {
        if (trait.HasFlag(TRAIT_INCAPACITATING))
            m_RulerData->m_Incapacitated = AnyTraitHasFlag(m_Traits, TRAIT_INCAPACITATING);
        if (trait.HasFlag(TRAIT_PILGRIMAGE))
            m_RulerData->m_OnPilgrimage = AnyTraitHasFlag(m_Traits, TRAIT_PILGRIMAGE);
        if (trait.HasFlag(TRAIT_IN_HIDING)) {
            if (AnyTraitHasFlag(m_Traits, TRAIT_IN_HIDING))
                m_RulerData->m_Flags1 |= RULER1_IN_HIDING;
            else
                m_RulerData->m_Flags1 &= uint8_t(~RULER1_IN_HIDING);
            m_Changed = 1;
        }
    }
    if (!AnyTraitHasFlag(m_Traits, TRAIT_IMMORTAL))
        SetImmortalAge(0);
    if (trait.HasFlag(TRAIT_CACHED)) {
        std::vector<int32_t>& holders = const_cast<CTrait&>(trait).GetCachedHolders();
        const auto held = std::find(holders.begin(), holders.end(), int32_t(GetId()));
        if (held != holders.end())
            holders.erase(held);
    }
    FinishTraitChange(trait, recomputeNow);
}

void CCharacter::FinishTraitChange(const CTrait& trait, bool recomputeNow)
{
    if (TraitTouchesInheritance(*this, trait))
        RefreshRulerState(false);

    m_Changed = 1;
    if (!TraitChangesTotals(trait))
        return;
    if (recomputeNow) {
        RecalculateModifiers();
        UpdateAIPersonality();
    } else if (m_RulerData != nullptr) {
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    }
}

void CCharacter::CountTraitKinds()
{
    std::fill(std::begin(m_TraitCounters), std::end(m_TraitCounters), 0);
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    for (uint16_t index : m_Traits) {
        const int32_t counter = traits.GetTrait(index).GetCounterKind();
        if (counter >= 0 && m_TraitCounters[counter] < std::numeric_limits<uint8_t>::max())
            ++m_TraitCounters[counter];
    }
}

const CTrait& CCharacter::GetEducationTrait() const
{
    const CTraitDatabase& database = CTraitDatabase::Instance();
    for (uint16_t index : m_Traits) {
        const CTrait& trait = database.GetTrait(index);
        if (trait.HasFlag(TRAIT_EDUCATION))
            return trait;
    }
    return GetDefaultTrait();
}

bool CCharacter::CanHaveTrait(const CTrait& trait) const
{
    const uint16_t index = trait.GetIndex();
    if (HasTrait(index))
        return false;
    const int32_t adulthood = GetAdulthoodAge(IsFemale());
    if (trait.HasFlag(TRAIT_EDUCATION) && (GetEducationTrait().IsValid() || m_Age < adulthood))
        return false;
    if (trait.HasFlag(TRAIT_CHILDHOOD) && m_Age >= adulthood)
        return false;
    if (!m_Traits.empty()) {
        const CTraitDatabase& database = CTraitDatabase::Instance();
        bool tacticHeld = false;
        for (uint16_t heldIndex : m_Traits) {
            const CTrait& held = database.GetTrait(heldIndex);
            if (&held == &trait || held.IsOppositeOf(index))
                return false;
            tacticHeld = tacticHeld || held.GetCombatTactic() != TRAIT_TACTIC_NONE;
        }
        if (tacticHeld && trait.GetCombatTactic() != TRAIT_TACTIC_NONE)
            return false;
    }
    return trait.IsAllowedFor(*this);
}

void CCharacter::SetFertility(CFixedPoint value)
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    const CModifier& totals = ruler.m_ModifierTotals;
    ruler.m_Fertility = value;
    ruler.m_EffectiveFertility = value + totals.GetValue(MODIFIER_KIND_FERTILITY) +
                                 std::min(totals.GetValue(MODIFIER_KIND_FERTILITY_PENALTY), CFixedPoint());
}

void CCharacter::SetHealth(CFixedPoint value)
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    const CModifier& totals = ruler.m_ModifierTotals;
    ruler.m_Health = std::max(value, CFixedPoint::FromRaw(1));
    ruler.m_EffectiveHealth = ruler.m_Health + totals.GetValue(MODIFIER_KIND_HEALTH) +
                              std::min(totals.GetValue(MODIFIER_KIND_HEALTH_PENALTY), CFixedPoint());
}

bool CCharacter::IsHeirOfNomadicKin() const
{
    if (m_RulerData == nullptr)
        return false;
    for (const CLandedTitle* title : m_RulerData->m_HeirTitles) {
        const CCharacter& holder = title->GetHolder();
        if (&holder == this || !holder.IsValid() || holder.IsFemale() || !holder.IsLivingNotDying())
            continue;
        const bool father = &holder == m_Father;
        const bool brother = (m_Father->IsValid() && &holder.GetFather() == m_Father) ||
                             (m_Mother->IsValid() && &holder.GetMother() == m_Mother);
        if ((father || brother) && holder.GetGovernment().IsNomadic())
            return true;
    }
    return false;
}

const CTrait& CCharacter::GetDeadliestTrait() const
{
    const CTrait* deadliest = &GetDefaultTrait();
    int32_t lowest = 0;
    for (const uint16_t index : m_Traits) {
        const CTrait& trait = CTraitDatabase::Instance().GetTrait(index);
        const int32_t health = std::min(
            {trait.GetValue(MODIFIER_KIND_HEALTH).GetRaw(), trait.GetValue(MODIFIER_KIND_HEALTH_PENALTY).GetRaw(), 0});
        if (health < lowest) {
            lowest = health;
            deadliest = &trait;
        }
    }
    return *deadliest;
}
