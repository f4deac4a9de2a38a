// A character's modifier totals rebuilt from their sources, its dated modifiers, the derived attribute
// bonuses, fertility and health, and its AI personality.
#include <algorithm>
#include <limits>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifierentry.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

void AddStatic(CModifier& totals, EStaticModifierSlot slot)
{
    if (const CKeyedModifier* modifier = CStaticModifierDatabase::Instance().GetFixed(slot))
        totals.Add(*modifier);
}

uint8_t WithBit(uint8_t flags, uint8_t bit, bool on)
{
    return on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
}

// A personality byte as a bonus: byte x 10 thousandths (50 gives 0.500), or 0 on the other side of zero.
CFixedPoint PersonalityPart(const CCharRulerData* ruler, int32_t byte, bool positive)
{
    if (ruler == nullptr)
        return CFixedPoint();
    const int32_t value = ruler->m_AIPersonality[byte];
    if (positive ? value <= 0 : value >= 0)
        return CFixedPoint();
    return CFixedPoint::FromRaw(std::abs(value) * 10);
}

}  // namespace

void CCharacter::AddCharacterModifier(const CString& name, int32_t days, bool hidden, bool inherit, bool stacking)
{
    if (m_RulerData == nullptr)
        return;
    const CKeyedModifier* modifier = CStaticModifierDatabase::Instance().Find(name);
    if (modifier == nullptr) {
        LOG_LINE(LOG_ERROR) << "Trying to add non-existent modifier " << name << " to character (ID: " << GetId()
                            << " )";
        return;
    }
    CDate expiry = Date_1_1_1;
    if (days >= 0) {
        const int64_t hours = int64_t(Today().GetHours()) + int64_t(days) * CDate::HoursPerDay;
        expiry = CDate::FromHours(int32_t(std::min<int64_t>(hours, std::numeric_limits<int32_t>::max())));
    }
    std::vector<std::unique_ptr<CModifierEntry>>& entries = m_RulerData->m_DatedModifiers;
    if (!stacking) {
        for (std::unique_ptr<CModifierEntry>& entry : entries) {
            if (&entry->GetModifier() == modifier) {
                entry->SetExpiry(expiry);
                return;
            }
        }
    }
    entries.push_back(std::make_unique<CModifierEntry>(*modifier, expiry, inherit, hidden));
    if (!modifier->IsEmpty())
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    m_Changed = 1;
}

void CCharacter::RemoveCharacterModifier(const CKeyedModifier& modifier)
{
    if (m_RulerData == nullptr)
        return;
    std::vector<std::unique_ptr<CModifierEntry>>& entries = m_RulerData->m_DatedModifiers;
    bool removedValues = false;
    for (size_t index = entries.size(); index-- > 0;) {
        if (&entries[index]->GetModifier() != &modifier)
            continue;
        removedValues = removedValues || !modifier.IsEmpty();
        std::swap(entries[index], entries.back());
        entries.pop_back();
    }
    if (removedValues) {
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
        m_Changed = 1;
    }
}

bool CCharacter::HasCharacterModifier(const CKeyedModifier& modifier) const
{
    return CountCharacterModifier(modifier) > 0;
}

int32_t CCharacter::CountCharacterModifier(const CKeyedModifier& modifier) const
{
    if (m_RulerData == nullptr)
        return 0;
    return int32_t(std::count_if(
        m_RulerData->m_DatedModifiers.begin(), m_RulerData->m_DatedModifiers.end(),
        [&modifier](const std::unique_ptr<CModifierEntry>& entry) { return &entry->GetModifier() == &modifier; }));
}

const CModifierEntry* CCharacter::FindCharacterModifierByName(const CString& name) const
{
    if (m_RulerData == nullptr)
        return nullptr;
    for (const std::unique_ptr<CModifierEntry>& entry : m_RulerData->m_DatedModifiers) {
        if (entry->GetModifier().GetKey() == name)
            return entry.get();
    }
    return nullptr;
}

bool CCharacter::RecalculateModifiersIfDirty()
{
    if ((EnsureRulerData().m_Flags2 & RULER2_MODIFIERS_DIRTY) == 0)
        return false;
    RecalculateModifiers();
    return true;
}

void CCharacter::RecalculateModifiers()
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    ruler.m_Flags2 &= uint8_t(~RULER2_MODIFIERS_DIRTY);
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsClearing())
        return;

    CModifier& totals = ruler.m_ModifierTotals;
    totals.Reset();
    AddStatic(totals, STATIC_BASE_VALUES);
    ruler.m_SpouseBonus.Clear();
    ruler.m_ExtraBonus.Clear();

    AddDifficultyModifier(totals);
    AddTraitAndDatedModifiers(ruler);
    totals.Add(m_Religion->GetCharacterModifier());
    totals.Add(m_Culture->GetModifier());
    totals.Add(m_Government->GetModifier());
    if (!IsImmortal())
        AddAgeModifier(totals);
    AddRulerBonuses(ruler);
    AddAttributeModifiers(totals);
    for (const std::unique_ptr<CKeyedModifier>& modifier : m_Dynasty->GetModifiers())
        totals.Add(*modifier);

    ruler.m_EffectiveFertility = ruler.m_Fertility + totals.GetValue(MODIFIER_KIND_FERTILITY) +
                                 std::min(totals.GetValue(MODIFIER_KIND_FERTILITY_PENALTY), CFixedPoint());
    ruler.m_EffectiveHealth = ruler.m_Health + totals.GetValue(MODIFIER_KIND_HEALTH) +
                              std::min(totals.GetValue(MODIFIER_KIND_HEALTH_PENALTY), CFixedPoint());
}

bool CCharacter::IsOnPlayerSide() const
{
    auto isHuman = [](const CCharacter& character) {
        const CCharRulerData* ruler = character.GetRulerData();
        return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
    };
    if (isHuman(*this) || isHuman(GetLatestSpouse(false)))
        return true;
    return std::any_of(m_RulerData->m_TitleLinks.begin(), m_RulerData->m_TitleLinks.end(),
                       [&isHuman](const CLandedTitle* title) { return isHuman(title->GetHolder()); });
}

void CCharacter::AddDifficultyModifier(CModifier& totals) const
{
    const bool player = IsOnPlayerSide();
    switch (CGameSettings::Instance()->GetDifficulty()) {
    case DIFFICULTY_VERY_EASY:
        AddStatic(totals, player ? STATIC_VERY_EASY_PLAYER : STATIC_VERY_EASY_AI);
        break;
    case DIFFICULTY_EASY:
        AddStatic(totals, player ? STATIC_EASY_PLAYER : STATIC_EASY_AI);
        break;
    case DIFFICULTY_HARD:
        AddStatic(totals, player ? STATIC_HARD_PLAYER : STATIC_HARD_AI);
        break;
    case DIFFICULTY_VERY_HARD:
        AddStatic(totals, player ? STATIC_VERY_HARD_PLAYER : STATIC_VERY_HARD_AI);
        break;
    default:
        AddStatic(totals, player ? STATIC_NORMAL_PLAYER : STATIC_NORMAL_AI);
        break;
    }
}

void CCharacter::AddTraitAndDatedModifiers(CCharRulerData& ruler) const
{
    CModifier& totals = ruler.m_ModifierTotals;
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    for (uint16_t index : m_Traits) {
        const CTrait& trait = traits.GetTrait(index);
        if (!trait.IsEmpty())
            totals.Add(trait);
    }

    // Each distinct modifier once, in the order of its first entry, scaled by its number of entries.
    std::vector<std::pair<const CModifier*, int32_t>> distinct;
    for (const std::unique_ptr<CModifierEntry>& entry : ruler.m_DatedModifiers) {
        const CModifier* modifier = &entry->GetModifier();
        auto it = std::find_if(distinct.begin(), distinct.end(),
                               [modifier](const auto& seen) { return seen.first == modifier; });
        if (it != distinct.end())
            ++it->second;
        else
            distinct.emplace_back(modifier, 1);
    }
    for (const auto& [modifier, count] : distinct) {
        if (count == 1 || modifier->IsEmpty()) {
            totals.Add(*modifier);
        } else {
            CModifier scaled(*modifier);
            scaled.MultiplyBy(count);
            totals.Add(scaled);
        }
    }
}

void CCharacter::AddAgeModifier(CModifier& totals) const
{
    using namespace NDefines::NCharacter;
    const int32_t age = m_Age;
    const int32_t adulthood = IsFemale() ? AGE_OF_ADULTHOOD_FEMALE : AGE_OF_ADULTHOOD_MALE;
    const EStaticModifierSlot slot = age < adulthood      ? STATIC_AGE_CHILD
                                     : age < AGE_YOUNG    ? STATIC_AGE_TEEN
                                     : age < AGE_ADULT    ? STATIC_AGE_YOUNG
                                     : age < AGE_OLD      ? STATIC_AGE_ADULT
                                     : age < AGE_VERY_OLD ? STATIC_AGE_OLD
                                                          : STATIC_AGE_VERY_OLD;
    AddStatic(totals, slot);
}

void CCharacter::AddRulerBonuses(CCharRulerData& ruler) const
{
    const CCharRealmBlock* block = ruler.m_RealmBlock.get();
    if (block == nullptr || block->m_Demesne->GetTitles().empty())
        return;
    CModifier& totals = ruler.m_ModifierTotals;
    const CDemesne& demesne = *block->m_Demesne;
    if (demesne.GetTitles().front()->GetTier() != TITLE_TIER_BARONY || HasFamilyPalace()) {
        for (const CCharacter* councillor : demesne.GetCouncillors()) {
            const CJobTitle& job = councillor->GetJob();
            if (councillor->IsValid() && job.IsValid() && job.GetAttribute() != ATTRIBUTE_NONE)
                ruler.m_ExtraBonus.SetClamped(job.GetAttribute(), councillor->GetNaturalAttribute(job.GetAttribute()));
        }
        if (block->m_LevyToSuzerain != 0) {
            CModifier levy("MODIFIER_LEVY_REINFORCEMENT_TO_SUZERAIN");
            levy.SetValue(MODIFIER_KIND_LEVY_REINFORCE_RATE, -CFixedPoint::FromRaw(block->m_LevyToSuzerain));
            totals.Add(levy);
        }
        if (block->m_LevyFromTributaries != 0) {
            CModifier levy("MODIFIER_LEVY_REINFORCEMENT_FROM_TRIBUTARIES");
            levy.SetValue(MODIFIER_KIND_LEVY_REINFORCE_RATE, CFixedPoint::FromRaw(block->m_LevyFromTributaries));
            totals.Add(levy);
        }
    } else {
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
            ruler.m_ExtraBonus.SetClamped(attribute, GetNaturalAttribute(attribute));
    }
    if (!m_Spouses.empty()) {
        const CCharacter& spouse = *m_Spouses.back();
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
            ruler.m_SpouseBonus.SetClamped(attribute, std::max(spouse.GetNaturalAttribute(attribute), 0) / 2);
    }
}

void CCharacter::AddAttributeModifiers(CModifier& totals) const
{
    const CStaticModifierDatabase& database = CStaticModifierDatabase::Instance();
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        const int32_t value = GetAttribute(attribute);
        if (value == 0)
            continue;
        std::unique_ptr<CModifier> temporary;
        totals.Add(database.GetAttributeModifier(attribute, value, temporary));
    }
}

void CCharacter::UpdateAIPersonality()
{
    if (m_RulerData == nullptr)
        return;
    const CCharacter& source = m_Regent->IsValid() ? *m_Regent : *this;
    int64_t sums[AI_PERSONALITY_COUNT] = {};
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    for (uint16_t index : source.GetTraits()) {
        const CTrait& trait = traits.GetTrait(index);
        for (int32_t value = 0; value < AI_PERSONALITY_COUNT; ++value)
            sums[value] += trait.GetAIValue(value);
    }
    for (int32_t value = 0; value < AI_PERSONALITY_COUNT; ++value)
        m_RulerData->m_AIPersonality[value] = int8_t(std::clamp<int64_t>(sums[value], -100, 100));
}

CFixedPoint CCharacter::GetRationalityBonus() const
{
    return PersonalityPart(m_RulerData.get(), AI_RATIONALITY, true);
}

CFixedPoint CCharacter::GetIrrationalityMalus() const
{
    return PersonalityPart(m_RulerData.get(), AI_RATIONALITY, false);
}

CFixedPoint CCharacter::GetAmbitionBonus() const
{
    return PersonalityPart(m_RulerData.get(), AI_AMBITION, true);
}

CFixedPoint CCharacter::GetAmbitionMalus() const
{
    return PersonalityPart(m_RulerData.get(), AI_AMBITION, false);
}

void CCharacter::SetAIDecisionsPending(bool pending)
{
    CCharRealmBlock& block = EnsureRealmBlock();
    block.m_Flags2 = WithBit(block.m_Flags2, REALM2_AI_DECISIONS_PENDING, pending);
}

bool CCharacter::AreAIDecisionsPending()
{
    CCharRealmBlock& block = EnsureRealmBlock();
    if ((m_RulerData->m_Flags2 & RULER2_HUMAN) != 0)
        return false;
    return (block.m_Flags2 & REALM2_AI_DECISIONS_PENDING) != 0;
}
