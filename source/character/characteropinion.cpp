// CCharacter: the store of opinion records toward other characters, the modifiers that enter them and
// their daily upkeep.
#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"

namespace {

// Valid, neither dead nor dying, and within its life dates when it has a death date.
bool IsLivingForOpinion(const CCharacter& character, CDate today)
{
    if (!character.IsValid())
        return false;
    if (const CCharRulerData* ruler = character.GetRulerData();
        ruler != nullptr && (ruler->m_Flags1 & (RULER1_DEAD | RULER1_DEATH_PENDING)) != 0)
        return false;
    return character.GetDeathDate() <= Date_1_1_1 ||
           (character.GetBirthDate() <= today && today < character.GetDeathDate());
}

std::vector<SOpinionEntry>::iterator LowerOpinionEntry(std::vector<SOpinionEntry>& entries, uint32_t id)
{
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const SOpinionEntry& entry, uint32_t wanted) { return entry.other->GetId() < wanted; });
}

// The step up for the ruled-years walk: the liege, or at the top of a realm the one it fights for.
CCharacter& NextRuledYearsStep(const CCharacter& character)
{
    if (&character.GetLiege() != &character)
        return character.GetLiege();
    return character.GetFightsFor();
}

}  // namespace

COpinionRecord* CCharacter::FindOpinionRecord(const CCharacter& other) const
{
    if (!IsValid() || !other.IsValid() || &other == this || m_RulerData == nullptr)
        return nullptr;
    auto& entries = m_RulerData->m_OpinionRecords;
    const auto found = LowerOpinionEntry(entries, other.GetId());
    if (found == entries.end() || found->other != &other)
        return nullptr;
    return found->record.get();
}

const COpinionRecord& CCharacter::GetOpinionRecord(const CCharacter& other) const
{
    const COpinionRecord* record = FindOpinionRecord(other);
    return record != nullptr ? *record : GetNullOpinionRecord();
}

COpinionRecord& CCharacter::GetOrCreateOpinionRecord(CCharacter& other)
{
    if (&other == this || !IsValid() || !other.IsValid())
        return GetNullOpinionRecord();
    auto& entries = EnsureRulerDataWithBirthday().m_OpinionRecords;
    const auto found = LowerOpinionEntry(entries, other.GetId());
    if (found != entries.end() && found->other == &other)
        return *found->record;
    return *entries.insert(found, SOpinionEntry{&other, std::make_shared<COpinionRecord>()})->record;
}

void CCharacter::AddOpinionModifierCount(CCharacter& other, const COpinionModifier& modifier, CDate expiry,
                                         const CString& origin, int32_t count)
{
    if (!other.IsValid() || m_RulerData == nullptr || &other == this || !modifier.IsValid())
        return;
    COpinionRecord* record = FindOpinionRecord(other);
    if (record != nullptr && record->IsValid()) {
        for (int32_t added = 0; added < count; ++added)
            record->AddOpinionModifier(modifier, expiry);
    } else {
        COpinionRecord& created = GetOrCreateOpinionRecord(other);
        if (created.IsValid()) {
            auto instance = std::make_unique<COpinionModifierInstance>(modifier, expiry);
            instance->m_OriginDescription = origin;
            created.AddOpinionModifierInstance(std::move(instance));
            for (int32_t added = 1; added < count; ++added)
                created.AddOpinionModifier(modifier, expiry);
        }
    }
    if (modifier.Has(OPINION_NON_AGGRESSION_PACT) || modifier.Has(OPINION_DISABLE_NON_AGGRESSION_PACTS)) {
        CDiplomaticRelation& relation = GetOrCreateRelationWith(other, false);
        if (relation.IsValid())
            relation.RecomputePactFlags();
    }
}

void CCharacter::AddOpinionModifier(CCharacter& other, const CString& name, int32_t count)
{
    if (!IsValid() || &other == this)
        return;
    const COpinionModifier& modifier = COpinionModifierDatabase::Instance().FindOpinionModifier(name);
    CDate expiry = Today();
    AddMonthsToDate(expiry, modifier.GetMonths());
    if (modifier.IsValid())
        AddOpinionModifierCount(other, modifier, expiry, CString(), count);
}

void CCharacter::AddOpinionModifierUntil(CCharacter& other, const CString& name, CDate expiry)
{
    if (!IsValid() || &other == this)
        return;
    const COpinionModifier& modifier = COpinionModifierDatabase::Instance().FindOpinionModifier(name);
    if (modifier.IsValid())
        AddOpinionModifierCount(other, modifier, expiry, CString(), 1);
}

bool CCharacter::HasOpinionModifier(const CCharacter& other, const COpinionModifier& modifier) const
{
    if (m_RulerData == nullptr)
        return false;
    const auto& instances = GetOpinionRecord(other).GetInstances();
    return std::any_of(instances.begin(), instances.end(),
                       [&](const auto& instance) { return &instance->GetModifier() == &modifier; });
}

void CCharacter::RemoveOpinionModifiersOf(const CCharacter& other, const CString& name)
{
    COpinionRecord* record = FindOpinionRecord(other);
    if (record == nullptr)
        return;
    for (const auto& instance : record->GetInstances()) {
        if (instance->GetModifier().GetName() == name) {
            instance->m_Removed = true;
            return;
        }
    }
}

void CCharacter::SetOpinionModifierExpiry(const CCharacter& other, const COpinionModifier* modifier, CDate date)
{
    if (!other.IsValid() || m_RulerData == nullptr || &other == this || modifier == nullptr || !modifier->IsValid())
        return;
    COpinionRecord* record = FindOpinionRecord(other);
    if (record == nullptr)
        return;
    for (const auto& instance : record->GetInstances()) {
        if (&instance->GetModifier() == modifier) {
            instance->m_Date = date;
            return;
        }
    }
}

namespace {

// Marks the instances of definitions with the flag (the unmarked ones, or all), the first one only
// when asked, then sets the bit again only while an unmarked instance with the flag is left.
void ClearOpinionReason(COpinionRecord* record, uint32_t flag, uint8_t bit, bool markedToo, bool firstOnly)
{
    if (record == nullptr)
        return;
    for (const auto& instance : record->GetInstances()) {
        if (!instance->GetModifier().Has(flag) || (instance->m_Removed && !markedToo))
            continue;
        instance->m_Removed = true;
        if (firstOnly)
            break;
    }
    uint8_t first = uint8_t(record->GetFlags1() & ~bit);
    for (const auto& instance : record->GetInstances()) {
        if (!instance->m_Removed && instance->GetModifier().Has(flag))
            first |= bit;
    }
    record->SetFlags(first, record->GetFlags2());
}

}  // namespace

void CCharacter::ClearImprisonReasons(const CCharacter& other)
{
    ClearOpinionReason(FindOpinionRecord(other), OPINION_PRISON_REASON, OPINION1_PRISON_REASON, false, false);
}

void CCharacter::ClearRevokeReasons(const CCharacter& other, bool all)
{
    ClearOpinionReason(FindOpinionRecord(other), OPINION_REVOKE_REASON, OPINION1_REVOKE_REASON, false, !all);
}

void CCharacter::ClearBanishReasons(const CCharacter& other)
{
    ClearOpinionReason(FindOpinionRecord(other), OPINION_BANISH_REASON, OPINION1_BANISH_REASON, false, false);
}

void CCharacter::ClearExecuteReasons(const CCharacter& other)
{
    ClearOpinionReason(FindOpinionRecord(other), OPINION_EXECUTE_REASON, OPINION1_EXECUTE_REASON, true, false);
}

void CCharacter::UpdateOpinionModifiers(CCharacter& other, CDate today, COpinionRecord& record)
{
    std::vector<const COpinionModifierInstance*> leaving;
    for (const auto& instance : record.GetInstances()) {
        if (instance->m_Removed || instance->m_Date < today) {
            leaving.push_back(instance.get());
            continue;
        }
        if (instance->GetModifier().Has(OPINION_DECAY)) {
            const int32_t before = instance->GetValue();
            instance->Decay(today);
            record.AddToOpinionSum(instance->GetValue() - before);
        }
    }
    for (const COpinionModifierInstance* instance : leaving)
        record.RemoveOpinionModifierInstance(*instance, *this, other);
}

void CCharacter::ForgetCharacter(const CCharacter& other)
{
    CCharRulerData* ruler = m_RulerData.get();
    if (ruler == nullptr)
        return;
    std::erase_if(ruler->m_OpinionRecords, [&other](const SOpinionEntry& entry) { return entry.other == &other; });
    std::erase_if(ruler->m_Relations, [&other, ruler](const SRelationEntry& entry) {
        if (entry.relation == nullptr ||
            (&entry.relation->GetFirst() != &other && &entry.relation->GetSecond() != &other))
            return false;
        if (ruler->m_FavorInUse == entry.relation.get())
            ruler->m_FavorInUse = &GetNullDiplomaticRelation();
        if (ruler->m_SuccessionFavorInUse == entry.relation.get())
            ruler->m_SuccessionFavorInUse = &GetNullDiplomaticRelation();
        return true;
    });
    std::erase(ruler->m_Friends, &other);
    std::erase(ruler->m_Rivals, &other);
}

void CCharacter::UpdateOpinionRecords()
{
    if (m_RulerData == nullptr)
        return;
    const CDate today = Today();
    auto& entries = m_RulerData->m_OpinionRecords;
    for (size_t index = 0; index < entries.size();) {
        CCharacter& other = *entries[index].other;
        if (!IsLivingForOpinion(other, today)) {
            entries.erase(entries.begin() + std::ptrdiff_t(index));
            continue;
        }
        // Held by a share of its own, so that nothing it calls can pull it away mid-way.
        const std::shared_ptr<COpinionRecord> held = entries[index].record;
        COpinionRecord& record = *held;
        UpdateOpinionModifiers(other, today, record);
        auto& casusBelli = record.AccessCasusBelli();
        for (size_t cb = casusBelli.size(); cb-- > 0;) {
            const CCasusBelli& entry = casusBelli[cb];
            bool keep = DateToYear(entry.m_Date) <= 2 || !(entry.m_Date < today);
            for (uint32_t id : {entry.m_Actor, entry.m_Recipient, entry.m_ThirdParty}) {
                const CCharacter& named = Find(CPersistentId(CHARACTER_ID_TYPE, id));
                if (named.IsValid() && !IsLivingForOpinion(named, today))
                    keep = false;
            }
            if (!keep || !entry.CheckConditions()) {
                casusBelli[cb] = casusBelli.back();
                casusBelli.pop_back();
            }
        }
        if (record.GetRaisedDays() > 0 && &GetLiege() != &other)
            record.SetRaisedDays(0);
        if (record.GetRuledYears() > 0) {
            bool found = false;
            const CCharacter* step = &GetLiege();
            for (int32_t steps = 0; steps < 6 && step->IsValid(); ++steps) {
                if (step == &other) {
                    found = true;
                    break;
                }
                step = &NextRuledYearsStep(*step);
            }
            if (!found)
                record.SetRuledYears(0);
        }
        if (record.GetLooterHostilityDays() > 0 && record.IsValid())
            record.SetLooterHostilityDays(uint16_t(record.GetLooterHostilityDays() - 1));
        if ((record.GetFlags2() & OPINION2_IS_LOOTER) != 0 && record.GetLooterHostilityDays() == 0)
            record.SetFlags(record.GetFlags1(), uint8_t(record.GetFlags2() & ~OPINION2_IS_LOOTER));
        const bool empty = record.GetInstances().empty() && record.GetCasusBelli().empty() &&
                           record.GetRaisedDays() == 0 && record.GetRuledYears() == 0 &&
                           record.GetLooterHostilityDays() == 0 && !(today < record.GetTruceEndDate()) &&
                           (record.GetFlags2() & OPINION2_IS_LOOTER) == 0;
        if (empty)
            entries.erase(entries.begin() + std::ptrdiff_t(index));
        else
            ++index;
    }
}

void CCharacter::QueuePactRecheck(CCharacter& other)
{
    if (m_RulerData == nullptr)
        return;
    auto& queue = m_RulerData->m_PactRecheck;
    if (std::find(queue.begin(), queue.end(), &other) == queue.end())
        queue.push_back(&other);
}
