// STimedModifier: finding and deleting the timed modifier records of a province or a holding.
#include "source/modifier/timedmodifier.h"

#include <vector>

#include "source/modifier/modifier.h"

const CModifier& STimedModifier::GetAppliedModifier() const
{
    static const CModifier none;
    if (modifier == nullptr)
        return none;
    return *modifier;
}

STimedModifier* FirstTimedModifierOf(const CTimedModifierRecords& records, const char* key)
{
    for (auto* node = records.GetHead(); node != nullptr; node = node->next) {
        if (!node->removed && node->value->modifier != nullptr && node->value->modifier->GetKey() == key)
            return node->value;
    }
    return nullptr;
}

void DeleteTimedModifierRecord(CTimedModifierRecords& records, STimedModifier* record)
{
    records.Remove(record);
    // A marked node keeps the address but is never read again: walks skip it and its end unlinks it.
    delete record;
}

void AddUnexpiredTimedModifiers(CTimedModifierRecords& records, CModifier& sum, const CDate& date)
{
    const bool outerWalk = records.IsRemovalDeferred();
    if (!outerWalk)
        records.BeginWalk();
    for (auto* node = records.GetHead(); node != nullptr; node = node->next) {
        if (node->removed)
            continue;
        STimedModifier* record = node->value;
        if (record->IsExpiredBy(date))
            DeleteTimedModifierRecord(records, record);
        else if (record->modifier != nullptr)
            sum.Add(*record->modifier);
    }
    if (!outerWalk)
        records.EndWalk();
}

void DeleteAllTimedModifiers(CTimedModifierRecords& records)
{
    std::vector<STimedModifier*> owned;
    for (auto* node = records.GetHead(); node != nullptr; node = node->next) {
        if (!node->removed)
            owned.push_back(node->value);
    }
    records.Clear();
    for (STimedModifier* record : owned)
        delete record;
}
